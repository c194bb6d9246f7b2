package b.a;

import standin.Recorder;

/** Stand-in for the native SDK's ad configuration. */
public final class AdConfig {
    public static String moreApps = null;

    private AdConfig() {}

    public static void setMoreApps(String text) { moreApps = text; }

    public static void onBackPress(Object a) { Recorder.record("b.a.AdConfig", "onBackPress", a); }
    public static void showTest(Object a, String s) { Recorder.record("b.a.AdConfig", "showTest", a, s); }
    public static void showExitAds(Object a) { Recorder.record("b.a.AdConfig", "showExitAds", a); }
    public static void loadExitAds(Object a) { Recorder.record("b.a.AdConfig", "loadExitAds", a); }

    public static boolean isExitAdLoaded() {
        Recorder.record("b.a.AdConfig", "isExitAdLoaded");
        return true;
    }

    public static String getMoreApp(Object a) {
        Recorder.record("b.a.AdConfig", "getMoreApp", a);
        return moreApps;
    }

    public static String getRatingDialog(Object a) {
        Recorder.record("b.a.AdConfig", "getRatingDialog", a);
        return "rate";
    }

    public static void setDefaultAds(Object a, String param, String type, String ids, int first, int next, int fre,
                                     int freBottom, int back, int color) {
        Recorder.record("b.a.AdConfig", "setDefaultAds", a, param, type, ids, first, next, fre, freBottom, back, color);
    }

    public static void setDefaultAds(Object a, String type, String ids, int first, int next, int fre, int freBottom,
                                     int back, int color) {
        Recorder.record("b.a.AdConfig", "setDefaultAds", a, type, ids, first, next, fre, freBottom, back, color);
    }
}
