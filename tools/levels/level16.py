# Play 16: mixed packs, the kinds the first page met one by one now two and three at a time. A
# walker with a hopper behind it (the first star over them, in plain sight); an armoured walker
# under a low flyer (shoot the one, stomp the other); a checkpoint and a pickup; a watcher on a
# block between a bouncer and a walker, with the second star high over the block for the air
# jump; a ledge with the third star off the way; a standing thrower, a hopper and a spider over
# the flat; a checkpoint; an armoured walker under a flyer once more, and the goal.
# The second page is at dusk.
WORLD = "dusk"
DRAWING = r"""
........................................................................................7.....................
........................................................*.....................................................
..............................................................................................................
..............................................................................................................
..............................................................................................................
..................*...................................................c.*.c...................................
..........................c.c...........................6.............#####......................F..........
........................................F..............###....................................................
.......................................................###...............................................W....
..S.c.c.c......1.....O..............2..........Kb......###..9...1..c.c........T....O........K...2...c.c.......
##############################################################################################################
##############################################################################################################
"""
LEGEND = {"1": "Walker", "2": "ArmouredWalker", "O": "Hopper", "F": "Flyer", "T": "Thrower",
          "6": "Watcher", "7": "Spider", "9": "Bouncer"}
# Counted in reading order (rows from the top, each left to right); the column says which one.
PROPERTIES = {
    ("Walker", 0): {"LimitX": [11.0, 20.0]},  # column 15
    ("Walker", 1): {"LimitX": [62.0, 68.0]},  # column 64
    ("Hopper", 0): {"LimitX": [18.0, 26.0]},  # column 21
    ("Hopper", 1): {"LimitX": [80.0, 87.0]},  # column 83
    ("ArmouredWalker", 0): {"LimitX": [32.0, 42.0]},  # column 36
    ("ArmouredWalker", 1): {"LimitX": [94.0, 100.0]},  # column 96
    ("Flyer", 0): {"LimitX": [93.0, 103.0]},  # column 99
    ("Flyer", 1): {"LimitX": [31.0, 45.0]},  # column 40
    ("Thrower", 0): {"speed": 0.0, "enemyState": 0, "TimeRate": 1.2},  # column 78
    ("Spider", 0): {"pos": [9.0, 2.7]},  # column 88
}
