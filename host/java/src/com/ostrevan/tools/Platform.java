package com.ostrevan.tools;

import com.app.manager.SandboxHost;

/** The host's wall clock; tests fix it with setTimeForTesting so their runs repeat. */
public final class Platform {
    private static volatile long fixedSeconds = -1;

    private Platform() {}

    public static int unixTime() {
        long seconds = fixedSeconds >= 0 ? fixedSeconds : System.currentTimeMillis() / 1000L;
        SandboxHost.recordQuietly("unixTime()");
        return (int) seconds;
    }

    /** Fixes the clock at the given seconds; a negative value returns to the wall clock. */
    public static void setTimeForTesting(int seconds) {
        fixedSeconds = seconds;
    }
}
