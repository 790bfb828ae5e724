package com.app.manager;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;

import com.android.billingclient.api.BillingClient;
import com.android.billingclient.api.BillingClientStateListener;
import com.android.billingclient.api.BillingFlowParams;
import com.android.billingclient.api.BillingResult;
import com.android.billingclient.api.ConsumeParams;
import com.android.billingclient.api.ProductDetails;
import com.android.billingclient.api.Purchase;
import com.android.billingclient.api.QueryProductDetailsParams;
import com.google.android.gms.games.PlayGames;
import com.google.android.gms.games.PlayGamesSdk;

import java.util.Collections;
import java.util.List;

/**
 * The app's manager on a device: the store (Play Billing; every pack is a consumable, so a
 * completed purchase is consumed and then credited), the games service (leaderboard and
 * achievements), sharing, the store's rating page and web pages. The game calls the static
 * methods from its own thread; results go back through the native callbacks, which the
 * game's bridge hands to its own thread.
 */
public final class AndroidManager {
    private static final String TAG = "AndroidManager";
    private static final int LEADERBOARD_REQUEST = 9004;
    private static Activity activity;
    private static BillingClient billing;

    private AndroidManager() {}

    public static native void giveVideoReward(String amount);
    public static native void jniOnComplete(String productId);
    public static native void jniOnCancel();

    /** Called by the activity once it exists. */
    public static synchronized void attach(Activity host) {
        activity = host;
        PlayGamesSdk.initialize(host);
        billing = BillingClient.newBuilder(host)
                .setListener(AndroidManager::onPurchasesUpdated)
                .enablePendingPurchases()
                .build();
        connectBilling(null);
    }

    public static synchronized void detach(Activity host) {
        if (activity != host) return;
        if (billing != null) billing.endConnection();
        billing = null;
        activity = null;
    }

    // --- Static methods the game calls.

    public static void rateApp() {
        Activity host = host();
        if (host == null) return;
        String id = host.getPackageName();
        if (!startView(host, "market://details?id=" + id))
            startView(host, "https://play.google.com/store/apps/details?id=" + id);
    }

    public static void showLeaderboards() {
        Activity host = host();
        if (host == null) return;
        PlayGames.getLeaderboardsClient(host).getAllLeaderboardsIntent()
                .addOnSuccessListener(intent -> host.startActivityForResult(intent, LEADERBOARD_REQUEST))
                .addOnFailureListener(e -> Log.d(TAG, "no leaderboards: " + e.getMessage()));
    }

    public static void updateTopScoreLeaderboard(String leaderboardId, int score) {
        Activity host = host();
        if (host != null) PlayGames.getLeaderboardsClient(host).submitScore(leaderboardId, score);
    }

    public static void submitAchievement(String achievementId) {
        Activity host = host();
        if (host != null) PlayGames.getAchievementsClient(host).unlock(achievementId);
    }

    public static void openUrl(String url) {
        Activity host = host();
        if (host != null) startView(host, url);
    }

    /** Channel 0 is WhatsApp, 1 e-mail, 2 SMS. */
    public static void shareTheGame(String text, String subject, int channel) {
        Activity host = host();
        if (host == null) return;
        Intent intent;
        switch (channel) {
            case 0:
                intent = new Intent(Intent.ACTION_SEND).setType("text/plain")
                        .setPackage("com.whatsapp").putExtra(Intent.EXTRA_TEXT, text);
                break;
            case 1:
                intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("mailto:"))
                        .putExtra(Intent.EXTRA_SUBJECT, subject).putExtra(Intent.EXTRA_TEXT, text);
                break;
            case 2:
                intent = new Intent(Intent.ACTION_SENDTO, Uri.parse("smsto:"))
                        .putExtra("sms_body", text);
                break;
            default:
                return;
        }
        final Intent chosen = intent;
        host.runOnUiThread(() -> {
            try {
                host.startActivity(chosen);
            } catch (ActivityNotFoundException e) {
                Log.d(TAG, "nothing shares on channel " + channel);
            }
        });
    }

    public static void buyProduct(String productId) {
        connectBilling(() -> queryAndBuy(productId));
    }

    // --- The store.

    private static synchronized Activity host() {
        return activity;
    }

    private static synchronized BillingClient client() {
        return billing;
    }

    private static void connectBilling(Runnable then) {
        BillingClient client = client();
        if (client == null) {
            if (then != null) jniOnCancel();
            return;
        }
        if (client.isReady()) {
            if (then != null) then.run();
            return;
        }
        client.startConnection(new BillingClientStateListener() {
            @Override
            public void onBillingSetupFinished(BillingResult result) {
                if (result.getResponseCode() == BillingClient.BillingResponseCode.OK) {
                    consumeLeftovers(client);
                    if (then != null) then.run();
                } else if (then != null) {
                    jniOnCancel();
                }
            }

            @Override
            public void onBillingServiceDisconnected() {}
        });
    }

    private static void queryAndBuy(String productId) {
        BillingClient client = client();
        Activity host = host();
        if (client == null || host == null) {
            jniOnCancel();
            return;
        }
        QueryProductDetailsParams query = QueryProductDetailsParams.newBuilder()
                .setProductList(Collections.singletonList(QueryProductDetailsParams.Product.newBuilder()
                        .setProductId(productId)
                        .setProductType(BillingClient.ProductType.INAPP)
                        .build()))
                .build();
        client.queryProductDetailsAsync(query, (result, details) -> {
            if (result.getResponseCode() != BillingClient.BillingResponseCode.OK || details.isEmpty()) {
                jniOnCancel();
                return;
            }
            ProductDetails product = details.get(0);
            BillingFlowParams flow = BillingFlowParams.newBuilder()
                    .setProductDetailsParamsList(Collections.singletonList(
                            BillingFlowParams.ProductDetailsParams.newBuilder()
                                    .setProductDetails(product).build()))
                    .build();
            host.runOnUiThread(() -> client.launchBillingFlow(host, flow));
        });
    }

    private static void onPurchasesUpdated(BillingResult result, List<Purchase> purchases) {
        if (result.getResponseCode() != BillingClient.BillingResponseCode.OK || purchases == null) {
            jniOnCancel();
            return;
        }
        BillingClient client = client();
        if (client == null) return;
        for (Purchase purchase : purchases) consume(client, purchase);
    }

    // A purchase paid while the app was away (or before a crash) is credited at the next start.
    private static void consumeLeftovers(BillingClient client) {
        client.queryPurchasesAsync(com.android.billingclient.api.QueryPurchasesParams.newBuilder()
                        .setProductType(BillingClient.ProductType.INAPP).build(),
                (result, purchases) -> {
                    if (result.getResponseCode() != BillingClient.BillingResponseCode.OK) return;
                    for (Purchase purchase : purchases) consume(client, purchase);
                });
    }

    // Credited only once the store has consumed it, so the same payment never pays twice.
    private static void consume(BillingClient client, Purchase purchase) {
        if (purchase.getPurchaseState() != Purchase.PurchaseState.PURCHASED) return;
        ConsumeParams params = ConsumeParams.newBuilder()
                .setPurchaseToken(purchase.getPurchaseToken()).build();
        client.consumeAsync(params, (result, token) -> {
            if (result.getResponseCode() != BillingClient.BillingResponseCode.OK) return;
            for (String productId : purchase.getProducts()) jniOnComplete(productId);
        });
    }

    private static boolean startView(Activity host, String address) {
        try {
            host.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address)));
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
