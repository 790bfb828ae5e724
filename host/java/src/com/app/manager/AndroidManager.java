package com.app.manager;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Sandbox stand-in for the app's manager: a store that completes every purchase, a games
 * service that keeps scores and achievements in memory, sharing that only logs.
 */
public final class AndroidManager {
    static {
        SandboxHost.loadGameLibrary();
    }

    private static final Map<String, Integer> leaderboards = new HashMap<>();
    private static final List<String> achievements = new ArrayList<>();

    private AndroidManager() {}

    public static native void giveVideoReward(String amount);
    public static native void jniOnComplete(String productId);
    public static native void jniOnCancel();

    public static void rateApp() {
        SandboxHost.record("rateApp()");
        SandboxHost.openInBrowser(
                "https://play.google.com/store/apps/details?id=" + SandboxSettings.APPLICATION_ID);
    }

    public static void showLeaderboards() {
        SandboxHost.record("showLeaderboards()");
        synchronized (leaderboards) {
            SandboxHost.log("leaderboards: " + leaderboards);
        }
    }

    public static void updateTopScoreLeaderboard(String leaderboardId, int score) {
        SandboxHost.record("updateTopScoreLeaderboard(" + leaderboardId + ", " + score + ")");
        synchronized (leaderboards) {
            leaderboards.merge(leaderboardId, score, Math::max);
        }
    }

    public static void submitAchievement(String achievementId) {
        SandboxHost.record("submitAchievement(" + achievementId + ")");
        synchronized (achievements) {
            if (!achievements.contains(achievementId)) achievements.add(achievementId);
        }
    }

    public static void openUrl(String url) {
        SandboxHost.record("openUrl(" + url + ")");
        SandboxHost.openInBrowser(url);
    }

    public static void shareTheGame(String text, String subject, int channel) {
        SandboxHost.record("shareTheGame(" + text + ", " + subject + ", " + channel + ")");
    }

    /** Back pressed at the game's home screen: a phone's host lets the system handle it. */
    public static void backToSystem() {
        SandboxHost.record("backToSystem()");
    }

    public static void buyProduct(String productId) {
        SandboxHost.record("buyProduct(" + productId + ")");
        SandboxHost.deliverLater("jniOnComplete(" + productId + ")", () -> jniOnComplete(productId));
    }

    /** The best score reported to a leaderboard, or -1 if none was. */
    public static int leaderboardScore(String leaderboardId) {
        synchronized (leaderboards) {
            return leaderboards.getOrDefault(leaderboardId, -1);
        }
    }

    public static String[] unlockedAchievements() {
        synchronized (achievements) {
            return achievements.toArray(new String[0]);
        }
    }
}
