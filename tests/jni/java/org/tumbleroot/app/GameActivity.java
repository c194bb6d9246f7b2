package org.tumbleroot.app;

import android.app.Application;
import android.content.Intent;
import standin.Recorder;

/** Stand-in for the host activity. */
public final class GameActivity {
    public String packageName = "org.tumbleroot.game";
    public final Intent intent = new Intent();
    private final Application context = new Application();

    public String getPackageName() {
        Recorder.record("org.tumbleroot.app.GameActivity", "getPackageName");
        return packageName;
    }

    public Application getApplicationContext() { return context; }

    public Intent getIntent() { return intent; }
}
