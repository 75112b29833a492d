#!/bin/sh
# help_half.sh ru|en: of a program's --help on standard input, which holds the Russian text and
# then the English one (from its "Usage:" line on), the one language's half, with each form of
# its synopsis (the "Usage:" line and any "or:" line after it) joined into one line, as help2man
# reads a synopsis, and an example's command continued with a backslash joined into one line too.
case "$1" in
ru) sed -n '/^Usage:/q;p' ;;
en) sed -n '/^Usage:/,$p' ;;
*) echo "help_half.sh: ru or en" >&2; exit 2 ;;
esac | awk '
    continued != "" { sub(/^ +/, " "); $0 = continued $0; continued = "" }
    / \\$/ { sub(/ \\$/, ""); continued = $0; next }
    synopsis != "" && /^        +\[/ { sub(/^ +/, " "); synopsis = synopsis $0; next }
    synopsis != "" { print synopsis; synopsis = "" }
    /^(Использование|Usage):/ || /^ +(или|or): / { synopsis = $0; next }
    { print }
    END { if (synopsis != "") print synopsis }'
