package com.quorvel.baccarat;

import android.os.Bundle;
import android.util.Log;

import com.app.manager.AndroidManager;
import com.google.android.gms.ads.AdError;
import com.google.android.gms.ads.AdRequest;
import com.google.android.gms.ads.FullScreenContentCallback;
import com.google.android.gms.ads.LoadAdError;
import com.google.android.gms.ads.MobileAds;
import com.google.android.gms.ads.interstitial.InterstitialAd;
import com.google.android.gms.ads.interstitial.InterstitialAdLoadCallback;
import com.google.android.gms.ads.rewarded.RewardedAd;
import com.google.android.gms.ads.rewarded.RewardedAdLoadCallback;

import org.libsdl.app.SDLActivity;

/**
 * The activity that hosts the game. SDL's activity loads the libraries, owns the surface,
 * touch, audio and lifecycle, and runs SDL_main from the last library on its game thread.
 * This class adds the host activity's side of the game's contract: interstitial and
 * rewarded-video advertisements, called statically from the game thread.
 */
public class AppActivity extends SDLActivity {
    private static final String TAG = "AppActivity";
    private static AppActivity current;

    private InterstitialAd interstitial;
    private RewardedAd rewarded;

    /** Called by the host when a rewarded video has paid out (the game only logs it). */
    public static native void videoReward(String amount);

    @Override
    protected String[] getLibraries() {
        // SDL and its companions first: the game's library needs them, and SDL_main is
        // looked up in the last one.
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "baccarat"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        AndroidManager.attach(this);
        MobileAds.initialize(this, status -> {
            loadInterstitial();
            loadRewarded();
        });
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        AndroidManager.detach(this);
        super.onDestroy();
    }

    // --- Static methods the game calls (from its own thread).

    public static void showInterstitialAdmob() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (activity.interstitial == null) {
                activity.loadInterstitial();
                return;
            }
            InterstitialAd ad = activity.interstitial;
            activity.interstitial = null;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdDismissedFullScreenContent() {
                    activity.loadInterstitial();
                }

                @Override
                public void onAdFailedToShowFullScreenContent(AdError error) {
                    activity.loadInterstitial();
                }
            });
            ad.show(activity);
        });
    }

    public static void playRewardedVideo() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            if (activity.rewarded == null) {
                activity.loadRewarded();
                return;
            }
            RewardedAd ad = activity.rewarded;
            activity.rewarded = null;
            ad.setFullScreenContentCallback(new FullScreenContentCallback() {
                @Override
                public void onAdDismissedFullScreenContent() {
                    activity.loadRewarded();
                }
            });
            // Paid on the UI thread; the game's bridge hands the coins to its own thread. While
            // SDL has paused that thread (the ad covers the activity), the credit waits in the
            // bridge's queue and lands on resume.
            ad.show(activity, reward -> {
                String amount = BuildConfig.VIDEO_REWARD;
                AndroidManager.giveVideoReward(amount);
                videoReward(amount);
            });
        });
    }

    // --- Loading the next advertisements ahead of time.

    private void loadInterstitial() {
        InterstitialAd.load(this, BuildConfig.INTERSTITIAL_AD_UNIT, new AdRequest.Builder().build(),
                new InterstitialAdLoadCallback() {
                    @Override
                    public void onAdLoaded(InterstitialAd ad) {
                        interstitial = ad;
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        Log.d(TAG, "interstitial not loaded: " + error.getMessage());
                    }
                });
    }

    private void loadRewarded() {
        RewardedAd.load(this, BuildConfig.REWARDED_AD_UNIT, new AdRequest.Builder().build(),
                new RewardedAdLoadCallback() {
                    @Override
                    public void onAdLoaded(RewardedAd ad) {
                        rewarded = ad;
                    }

                    @Override
                    public void onAdFailedToLoad(LoadAdError error) {
                        Log.d(TAG, "rewarded video not loaded: " + error.getMessage());
                    }
                });
    }
}
