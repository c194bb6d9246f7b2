package b.a;

import standin.Recorder;

/** Stand-in for the native SDK's tracking class. */
public final class FB {
    private FB() {}

    public static void initializeAppX(Object a, String s1, String s2, String s3, String s4, String s5) {
        Recorder.record("b.a.FB", "initializeAppX", a, s1, s2, s3, s4, s5);
    }

    public static void logEvent(Object a, String s1, String s2) { Recorder.record("b.a.FB", "logEvent", a, s1, s2); }
}
