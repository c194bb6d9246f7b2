package b.a;

/** What the native SDK reports its start-up to. */
public interface RequestListener {
    void onFinish(int code, String text);
}
