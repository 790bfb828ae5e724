package com.ostrevan.tools;

/** Wall-clock time for the game's bonus timers. */
public final class Platform {
    private Platform() {}

    /** Seconds since 1970-01-01 UTC. */
    public static int unixTime() {
        return (int) (System.currentTimeMillis() / 1000L);
    }
}
