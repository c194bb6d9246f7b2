#!/usr/bin/env python3
"""Volumes change what the mixer puts out. Plays "Play 0" for 2 s in a real window (xvfb) with
SDL's disk audio driver, which writes the mixed output to a file: once at full volume, then
again after a run that turned the music down to 50 % in the settings panel (saved, so the
second run starts with it). Only the level's music plays, so the mixed output must drop to
about half its loudness. Exits 77 (skipped) without xvfb-run.
Usage: volume_mix.py PROGRAM WORKDIR"""
import array, math, os, shutil, subprocess, sys

prog, work = sys.argv[1], sys.argv[2]
if not shutil.which("xvfb-run"):
    print("xvfb-run is not installed: skipped")
    sys.exit(77)
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)

def run(data, ticks, script=None, wav=None):
    env = dict(os.environ, SDL_AUDIODRIVER="disk" if wav else "dummy", ASAN_OPTIONS="detect_leaks=0")
    if wav:
        env["SDL_DISKAUDIOFILE"] = wav
    args = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", prog, "--scene", "Play 0",
            "--frames", str(ticks), "--data-dir", data]
    if script:
        args += ["--input", script]
    subprocess.run(args, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def loudness(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    skip = len(samples) // 4  # the start, while the sound device warms up
    body = samples[skip:]
    return math.sqrt(sum(s * s for s in body) / max(1, len(body)))

full_data, half_data = os.path.join(work, "full"), os.path.join(work, "half")
run(full_data, 120, wav=os.path.join(work, "full.raw"))
script = os.path.join(work, "half.txt")
with open(script, "w") as f:
    f.write("10 press key:escape\n11 release key:escape\n20 press settings\n21 release settings\n")
    for i in range(5):
        f.write(f"{30 + 4 * i} press music_down\n{31 + 4 * i} release music_down\n")
run(half_data, 60, script=script)
run(half_data, 120, wav=os.path.join(work, "half.raw"))
full, half = loudness(os.path.join(work, "full.raw")), loudness(os.path.join(work, "half.raw"))
ratio = half / full if full else 0.0
print(f"music loudness (RMS): full {full:.1f}, at 50 % {half:.1f}, ratio {ratio:.2f}")
if full < 50 or not 0.35 <= ratio <= 0.65:
    print("the music volume does not change the mixed output as it should")
    sys.exit(1)
