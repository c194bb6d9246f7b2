# Play 9: the last level of the first page, where every kind comes back, more of them than
# anywhere before and in pairs the earlier levels taught one at a time. A walker, then a hopper
# with a low bee behind it (stomp both) and a standing thrower (jump its nut, come down on it);
# a block with a watcher on it, whose bounce and the air jump at its top reach the first star;
# a crawler on a slab a tile above the ground (shoot it while it hangs underneath) with an
# armoured walker behind it; the first checkpoint and a bullet pickup; a low corridor whose
# spider blocks the way while it is down (shoot it, or run under it while it rests up), a
# bouncer, and a spiked pit with the second star above it (the air jump over the pit) and a
# hopper behind it; a spring to a high ledge with a watcher and the third star, a walker
# beneath it and a second standing thrower below its end; the second checkpoint and a pickup;
# an armoured walker on a row of boxes (butt the box under it), a walker, a spider in the open,
# a second crawler slab under a high bee's patrol, a bouncer, a hopper and a last watcher
# before the goal.
#
# Walkers and hoppers are drawn in the cell above the ground and drop onto it; a crawler sits
# in the cell above its slab ('Q', 3 wide, centred on its cell); a spider is drawn where its
# thread is tied, under a ceiling or in the top row. The pit alternates spikes and holes so
# that a fall touches one spike at a time.
DRAWING = r"""
....................................................................................###########....................................c.................................7..............................
.....................................................*..............................###########.............................c.......................................................................
...................................................c................................###########...........................c........6...*.c..........................................................
....................................................................................###########..............................############...........................................................
....................................................................................###########...........*c.c...............############...........................................................
...............................................c....................................###########.........................................................2...........................................
........c.c..........c.c..........c.c.............6.........c.c..........................7......c......................................................BBB..c...............c...F.....c.c...........
......c................................F.......######.....c...C...............................c........c..................................................c...............c.C.............c.........
...............................................######.........Q.............................................................................................................Q..................W....
..S.............1..........O.............T.....######..................2....b.K.......c.c.c.c......9...............Oc.c.c.P.......1............T..Kb...........1.................9...O.....6........
########################################################################################################D.D.D#######################################################################################
####################################################################################################################################################################################################
"""
LEGEND = {"1": "Walker", "2": "ArmouredWalker", "O": "Hopper", "F": "Flyer", "T": "Thrower",
          "6": "Watcher", "7": "Spider", "9": "Bouncer", "C": "Crawler", "Q": "CrawlerBlock"}
# Counted in reading order (rows from the top, each left to right); the column says which one.
# The throwers stand where they are drawn and throw toward the character as it comes.
PROPERTIES = {
    ("ArmouredWalker", 0): {"LimitX": [150.6, 153.4]},  # column 152
    ("ArmouredWalker", 1): {"LimitX": [67.0, 74.0]},  # column 71
    ("Flyer", 0): {"LimitX": [167.0, 184.0]},  # column 176
    ("Flyer", 1): {"LimitX": [33.0, 40.0]},  # column 39
    ("Hopper", 0): {"LimitX": [23.0, 30.0]},  # column 27
    ("Hopper", 1): {"LimitX": [111.0, 118.0]},  # column 115
    ("Hopper", 2): {"LimitX": [178.0, 184.0]},  # column 181
    ("Spider", 0): {"pos": [7.5, 2.7]},  # column 165
    ("Spider", 1): {"pos": [5.3, 2.7], "speed": 3.0},  # column 89
    ("Thrower", 0): {"speed": 0.0, "enemyState": 0, "TimeRate": 1.2},  # column 41
    ("Thrower", 1): {"speed": 0.0, "enemyState": 0, "TimeRate": 1.2},  # column 143
    ("Walker", 0): {"LimitX": [12.0, 20.0]},  # column 16
    ("Walker", 1): {"LimitX": [127.0, 134.0]},  # column 130
    ("Walker", 2): {"LimitX": [156.0, 162.0]},  # column 159
}
