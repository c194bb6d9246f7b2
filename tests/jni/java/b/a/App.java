package b.a;

import standin.Recorder;

/** Stand-in for the native SDK's main class: records, and keeps the listener it gets. */
public final class App {
    static RequestListener listener;

    private App() {}

    public static void start(Object activity, int code, RequestListener l) {
        Recorder.record("b.a.App", "start", activity, code, l);
        listener = l;
    }

    public static void init(int code, Object activity, String flurryId, String appId, String key, RequestListener l) {
        Recorder.record("b.a.App", "init", code, activity, flurryId, appId, key, l);
        listener = l;
    }

    public static void initializeF(Object activity) { Recorder.record("b.a.App", "initializeF", activity); }

    public static void onPause() { Recorder.record("b.a.App", "onPause"); }

    public static void onResume() { Recorder.record("b.a.App", "onResume"); }

    /** Reports the start-up from a Java thread of its own, as the real SDK may, and waits for it. */
    public static void reportFromThread(int code, String text) throws InterruptedException {
        RequestListener l = listener;
        Thread t = new Thread(() -> l.onFinish(code, text), "sdk-report");
        t.start();
        t.join();
    }
}
