package android.content;

import java.util.LinkedHashMap;
import java.util.Map;

/** Stand-in for the launch intent: string extras only. */
public final class Intent {
    private final Map<String, String> extras = new LinkedHashMap<>();

    public boolean hasExtra(String name) { return extras.containsKey(name); }
    public String getStringExtra(String name) { return extras.get(name); }
    public void removeExtra(String name) { extras.remove(name); }
    public void putExtra(String name, String value) { extras.put(name, value); }
}
