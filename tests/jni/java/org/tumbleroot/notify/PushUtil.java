package org.tumbleroot.notify;

import standin.Recorder;

/** Stand-in for the notification plugin. */
public final class PushUtil {
    private PushUtil() {}

    public static void start(Object context, int id, String title, String body, int mode, int delay, String tag) {
        Recorder.record("PushUtil", "start", context, id, title, body, mode, delay, tag);
    }

    public static void startSpecial(Object context, int id, String title, String body, int mode, int delay,
                                    String tag) {
        Recorder.record("PushUtil", "startSpecial", context, id, title, body, mode, delay, tag);
    }

    public static void clearAllNotification(Object context) { Recorder.record("PushUtil", "clearAllNotification", context); }

    public static void CancelScheduledNotification(Object activity, int id) {
        Recorder.record("PushUtil", "CancelScheduledNotification", activity, id);
    }
}
