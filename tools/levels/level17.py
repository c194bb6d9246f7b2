# Play 17: against the clock of the start offers. The level opens at once on three armoured
# walkers in a row, more than the three bullets a level starts with can be spared for, and the
# next pickup lies beyond them: the three bullets of the start offer are worth taking before its
# bar runs out (about 17 s, while the walkers are still ahead); without them, jump the walkers as
# they turn. The first star hangs over the middle walker in plain sight. Then a low passage with a
# spider (shoot it, or pass while it rests up), a checkpoint and a pickup, a crawler under a low
# slab, two hurting spikes to jump, a watcher on a block with the second star high above it for
# the air jump, a bouncer and an armoured walker; a second checkpoint and a pickup, a ledge with
# the third star off the way, a walker, and the goal.
# The second page is at dusk.
WORLD = "dusk"
DRAWING = r"""
....................................................................................................
....................................................................*...............................
....................................................................................................
....................................................................................................
.................................#############......................................................
....................*..................7..............................................c.*.c.........
....................................................................6.................#####.........
.......................................................C...........###..............................
.......................................................Q...........###...........................W..
..S.........2.......2.......2......c.c...c.c....Kb............H.H..###...9...2...Kb...........1.....
####################################################################################################
####################################################################################################
"""
LEGEND = {"1": "Walker", "2": "ArmouredWalker", "C": "Crawler", "Q": "CrawlerBlock", "6": "Watcher",
          "7": "Spider", "9": "Bouncer"}
# Counted in reading order; the column says which one.
PROPERTIES = {
    ("ArmouredWalker", 0): {"LimitX": [9.0, 15.0]},  # column 12
    ("ArmouredWalker", 1): {"LimitX": [17.0, 23.0]},  # column 20
    ("ArmouredWalker", 2): {"LimitX": [25.0, 31.0]},  # column 28
    ("ArmouredWalker", 3): {"LimitX": [75.0, 79.0]},  # column 77
    ("Spider", 0): {"pos": [6.3, 2.7]},  # column 39
    ("Walker", 0): {"LimitX": [91.0, 96.0]},  # column 94
}
