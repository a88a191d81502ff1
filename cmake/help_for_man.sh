#!/bin/sh
# SPDX-License-Identifier: MIT
# Stands in for the program when help2man reads its --help and --version. help2man takes
# the synopsis from "Usage:" and "or:" lines; the program's usage says "usage:" and indents
# its other forms, as its callers expect, so the same text is spelt help2man's way here.
# A form that goes on over a second line ("[--player ...]") is joined into one, else
# help2man ends the synopsis there and drops the forms after it into the description.
# The program is in $TABBIX_MAN_PROGRAM.
set -e
if [ "$1" = "--help" ]; then
    "$TABBIX_MAN_PROGRAM" --help |
        sed -e ':a' -e '$!N' -e 's/\n  *\[/ [/' -e 'ta' -e 'P' -e 'D' |
        sed -e 's/^usage: /Usage: /' -e 's/^       tabbix /    or: tabbix /'
else
    exec "$TABBIX_MAN_PROGRAM" "$@"
fi
