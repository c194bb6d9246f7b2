package android.app;

/** Stand-in for the host's application context. */
public final class Application {}
