package com.app.manager;

import java.util.ArrayDeque;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/**
 * What the desktop sandbox host shares between its classes: the record of every call, the
 * delivery thread that answers like a store or an ad network would, and loading the game's
 * library so that native callbacks resolve by their JNI names as they do on Android.
 *
 * System properties: "baccarat.library" (path of the game's shared library; otherwise
 * "baccarat" is looked up on java.library.path), "baccarat.sandbox.delayMs" (how long an
 * answer takes, default 300), "baccarat.sandbox.videoReward" (coins a video grants),
 * "baccarat.sandbox.browser" ("off" keeps web pages from opening).
 */
public final class SandboxHost {
    // A long session polls the clock twice a second; only the latest calls are kept.
    private static final int RECORD_LIMIT = 10000;
    private static final ArrayDeque<String> calls = new ArrayDeque<>();
    private static final Object deliveryLock = new Object();
    private static int pendingDeliveries = 0;
    private static boolean libraryLoaded = false;

    private static final ScheduledExecutorService deliveries =
            Executors.newSingleThreadScheduledExecutor(runnable -> {
                Thread thread = new Thread(runnable, "sandbox-host-delivery");
                thread.setDaemon(true);
                return thread;
            });

    private SandboxHost() {}

    public static synchronized void loadGameLibrary() {
        if (libraryLoaded) return;
        String path = System.getProperty("baccarat.library", "");
        if (path.isEmpty()) {
            System.loadLibrary("baccarat");
        } else {
            System.load(path);
        }
        libraryLoaded = true;
    }

    /** Adds one line to the call record and to the log. */
    public static void record(String call) {
        recordQuietly(call);
        log(call);
    }

    /** Adds one line to the call record only, for calls too frequent to log. */
    public static void recordQuietly(String call) {
        synchronized (calls) {
            if (calls.size() == RECORD_LIMIT) calls.removeFirst();
            calls.addLast(call);
        }
    }

    /** The calls recorded so far (the latest RECORD_LIMIT), oldest first. */
    public static String[] recordedCalls() {
        synchronized (calls) {
            return calls.toArray(new String[0]);
        }
    }

    public static void clearRecordedCalls() {
        synchronized (calls) {
            calls.clear();
        }
    }

    public static void log(String message) {
        System.out.println("sandbox host: " + message);
        System.out.flush();
    }

    /** Runs an answer on the delivery thread after the configured delay. */
    public static void deliverLater(String description, Runnable answer) {
        synchronized (deliveryLock) {
            ++pendingDeliveries;
        }
        deliveries.schedule(() -> {
            try {
                answer.run();
                record("delivered " + description);
            } finally {
                synchronized (deliveryLock) {
                    --pendingDeliveries;
                    deliveryLock.notifyAll();
                }
            }
        }, delayMillis(), TimeUnit.MILLISECONDS);
    }

    /** Waits until every answer handed to deliverLater has run; false on time-out. */
    public static boolean awaitDeliveries(int timeoutMillis) throws InterruptedException {
        long deadline = System.currentTimeMillis() + Math.max(0, timeoutMillis);
        synchronized (deliveryLock) {
            while (pendingDeliveries > 0) {
                long left = deadline - System.currentTimeMillis();
                if (left <= 0) return false;
                deliveryLock.wait(left);
            }
        }
        return true;
    }

    public static long delayMillis() {
        return parseNonNegative(System.getProperty("baccarat.sandbox.delayMs"), 300);
    }

    public static String videoReward() {
        return System.getProperty("baccarat.sandbox.videoReward", SandboxSettings.VIDEO_REWARD);
    }

    /** Opens an https page in the desktop's browser, if there is one and it is allowed. */
    public static void openInBrowser(String url) {
        if (url == null || !url.startsWith("https://")) {
            log("not opening a page that is not https: " + url);
            return;
        }
        boolean allowed = !"off".equals(System.getProperty("baccarat.sandbox.browser"));
        boolean hasDisplay = System.getenv("DISPLAY") != null || System.getenv("WAYLAND_DISPLAY") != null;
        if (!allowed || !hasDisplay) {
            log("no browser here; page not opened: " + url);
            return;
        }
        try {
            new ProcessBuilder("xdg-open", url).inheritIO().start();
        } catch (java.io.IOException e) {
            log("could not start xdg-open for " + url + ": " + e.getMessage());
        }
    }

    private static long parseNonNegative(String text, long fallback) {
        if (text == null) return fallback;
        try {
            long value = Long.parseLong(text.trim());
            return value < 0 ? fallback : value;
        } catch (NumberFormatException e) {
            log("ignoring delay that is not a number: " + text);
            return fallback;
        }
    }
}
