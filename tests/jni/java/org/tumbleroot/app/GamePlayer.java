package org.tumbleroot.app;

/** Stand-in for the phone build's player class, which holds the running activity. */
public final class GamePlayer {
    public static GameActivity currentActivity = new GameActivity();

    private GamePlayer() {}

    public static void setPackageName(String name) { currentActivity.packageName = name; }

    public static void putLaunchExtra(String name, String value) { currentActivity.intent.putExtra(name, value); }
}
