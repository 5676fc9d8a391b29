#!/usr/bin/env bash
# Runs a window test program on a virtual display of its own. Several test programs (and
# several builds on one machine) start displays at once: each starts its search for a free
# display number at a place of its own, so that two seldom race for one number.
# The server does not reset when its last client leaves (-noreset): at a reset it would signal
# (SIGUSR1) the process that started it, which by then may have ended and left its number to
# another program of the suite.
inicio=$(( 100 + ($$ * 7 + RANDOM) % 800 ))
exec xvfb-run -a -n "$inicio" -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
