#!/usr/bin/env bash
# Runs the full-screen program in a real terminal (a tmux pane) and checks what
# a person would see there: the menu, the hint line following the bar, a clean
# exit, the terminal left usable after SIGTERM and after a crash (SIGABRT), a
# too-small terminal, and the numeric keypad on the menu, in the ENTR list and
# in an amount prompt under two terminal types.
#
#   run_e2e.sh PROGRAM [CASE...]
#   CASE: menu, sigterm, sigabrt, small, keypad_tmux, keypad_xterm (default: all)
#
# Exits 77 (skipped) when tmux is not installed.
# shellcheck disable=SC2317 # the checks are called through wait_for
set -u

if [[ $# -lt 1 ]]; then
    echo "usage: $0 PROGRAM [menu|sigterm|sigabrt|small|keypad_tmux|keypad_xterm]..." >&2
    exit 2
fi
program=$1
shift
cases=("$@")
[[ ${#cases[@]} -eq 0 ]] && cases=(menu sigterm sigabrt small keypad_tmux keypad_xterm)

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi
if [[ ! -x $program ]]; then
    echo "FAIL: $program is not an executable" >&2
    exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

workdir=$(mktemp -d)
socket=taxplan-e2e-$$-$RANDOM
socket_path=
unset TMUX
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server >/dev/null 2>&1
    # The server leaves its socket file behind.
    [[ -n $socket_path ]] && rm -f "$socket_path"
    rm -rf "$workdir"
}
trap cleanup EXIT

terminal_type=tmux-256color
if command -v infocmp >/dev/null 2>&1 && ! infocmp "$terminal_type" >/dev/null 2>&1; then
    terminal_type=screen-256color
fi

prompt='e2e$'
pane=
pane_count=0
failed=0

# One server for all cases; it stays up between their sessions.
tmux_ start-server \; \
    set-option -g exit-empty off \; \
    set-option -g default-terminal "$terminal_type" \; \
    set-option -g status off
socket_path=$(tmux_ display-message -p "#{socket_path}")

# Starts a fresh pane of the given size running a plain shell.
start_pane() {
    local cols=$1 rows=$2
    [[ -n $pane ]] && tmux_ kill-session -t "$pane" >/dev/null 2>&1
    pane=pane$((++pane_count))
    tmux_ new-session -d -s "$pane" -x "$cols" -y "$rows" \
        "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 HISTFILE=/dev/null PS1='$prompt ' bash --norc --noprofile"
    wait_for 'shell prompt' prompt_is_back
}

screen_text() { tmux_ capture-pane -p -t "$pane"; }
screen_row() { screen_text | sed -n "${1}p"; }
last_line() { screen_text | sed '/^$/d' | tail -n 1; }

# Polls the pane until the check (a command) succeeds, for at most ten seconds.
wait_for() {
    local what=$1
    shift
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        "$@" && return 0
        sleep 0.05
    done
    echo "  timed out waiting for: $what"
    echo "  --- the screen ---"
    screen_text | sed 's/^/  | /'
    return 1
}

row_starts_with() { [[ $(screen_row "$1") == "$2"* ]]; }
screen_contains() { screen_text | grep -Fq -- "$1"; }
screen_has_line() { screen_text | grep -Fxq -- "$1"; }
screen_matches() { screen_text | grep -Eq -- "$1"; }
prompt_is_back() { [[ $(last_line) == "$prompt" ]]; }

type_line() { tmux_ send-keys -t "$pane" -l "$1" \; send-keys -t "$pane" Enter; }
press() { tmux_ send-keys -t "$pane" "$@"; }
row_has() { screen_row "$1" | grep -Fq -- "$2"; }
row_is_not() { [[ $(screen_row "$1") != "$2" ]]; }
pane_flags_are() { [[ $(tmux_ display-message -p -t "$pane" '#{alternate_on} #{cursor_flag}') == "$1" ]]; }
quoted_program=$(printf '%q' "$program")

title='TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate'
entr_hint='  Hit <Enter> to input or modify data for individual income tax calculation'
itax_hint='  Press <Enter> to see detailed output of individual income tax calculations'
ctax_hint='  Hit <Enter> key to do quick corporate federal income tax calculation'

case_menu() {
    start_pane 80 25 || return 1
    type_line "clear; $quoted_program; echo \"EXIT=\$?\""
    wait_for 'the title' screen_contains "$title" || return 1
    wait_for 'the ENTR menu row' screen_matches '(^|[^A-Z])ENTR([^A-Z]|$)' || return 1
    if row_starts_with 24 "$itax_hint"; then
        echo "  the ITAX hint is shown before the bar moved there"
        return 1
    fi
    tmux_ send-keys -t "$pane" Down
    wait_for 'the ITAX hint on row 24' row_starts_with 24 "$itax_hint" || return 1
    tmux_ send-keys -t "$pane" m
    tmux_ send-keys -t "$pane" Enter
    wait_for 'exit status 0' screen_has_line 'EXIT=0' || return 1
    wait_for 'the shell prompt' prompt_is_back || return 1
}

case_sigterm() {
    start_pane 80 25 || return 1
    local pidfile=$workdir/pid
    # exec keeps the pid, and the program stays the pane's foreground job.
    type_line "clear; sh -c 'echo \$\$ >\"\$1\"; exec \"\$2\"' sh $(printf '%q' "$pidfile") $quoted_program; echo \"EXIT=\$?\""
    wait_for 'the title' screen_contains "$title" || return 1
    kill -TERM "$(cat "$pidfile")"
    wait_for 'exit status 143' screen_has_line 'EXIT=143' || return 1
    wait_for 'the shell prompt' prompt_is_back || return 1
    line_modes_restored
}

# The terminal must be back in its line-editing, echoing mode.
line_modes_restored() {
    # shellcheck disable=SC2016 # expanded by the shell in the pane
    type_line 'echo "MODES:$(stty -a | tr " ;" "\n\n" | grep -xE -- "-?(echo|icanon)" | tr "\n" " ")"'
    wait_for 'the terminal modes' screen_matches '^MODES:' || return 1
    local modes
    modes=$(screen_text | grep '^MODES:')
    modes=${modes#MODES:}
    if [[ " $modes " != *" icanon "* || " $modes " != *" echo "* || $modes == *-* ]]; then
        echo "  terminal not restored: $modes"
        return 1
    fi
}

# A crash: the program is killed by SIGABRT while it shows the menu. The
# terminal must be back on its normal screen with the cursor shown and its
# line modes restored, and the shell must see the signal (128 + 6).
case_sigabrt() {
    start_pane 80 25 || return 1
    local pidfile=$workdir/pid
    # No core file left behind in the test's folder.
    type_line "ulimit -c 0; clear; sh -c 'echo \$\$ >\"\$1\"; exec \"\$2\"' sh $(printf '%q' "$pidfile") $quoted_program; echo \"EXIT=\$?\""
    wait_for 'the title' screen_contains "$title" || return 1
    wait_for 'the alternate screen with the cursor hidden' pane_flags_are '1 0' || return 1
    kill -ABRT "$(cat "$pidfile")"
    wait_for 'exit status 134' screen_has_line 'EXIT=134' || return 1
    wait_for 'the shell prompt' prompt_is_back || return 1
    wait_for 'the normal screen with the cursor shown' pane_flags_are '0 1' || return 1
    line_modes_restored
}

case_small() {
    start_pane 60 20 || return 1
    type_line "clear; $quoted_program; echo \"EXIT=\$?\""
    wait_for 'the too-small notice' \
        screen_contains 'a terminal of at least 80 columns by 25 rows' || return 1
    tmux_ resize-window -t "$pane" -x 80 -y 25
    wait_for 'the title after growing the terminal' screen_contains "$title" || return 1
    tmux_ send-keys -t "$pane" m
    tmux_ send-keys -t "$pane" Enter
    wait_for 'exit status 0' screen_has_line 'EXIT=0' || return 1
}

# Presses a key in the ENTR list and waits for the pointer's row (19) to change.
step_list() {
    local before
    before=$(screen_row 19)
    press "$1"
    wait_for "row 19 to change after $1" row_is_not 19 "$before"
}

# Steps the list down with the keypad's 2 until the pointer stands on an item.
step_down_to() {
    local steps
    for ((steps = 0; steps < 20; steps++)); do
        row_has 19 "►$1" && return 0
        step_list KP2 || return 1
    done
    echo "  the pointer never reached: $1"
    return 1
}

# Enters an amount for the item under the pointer with keypad keys, then
# checks the amount the list shows for it.
enter_amount() {
    local item=$1 sign_note=$2 shown=$3
    shift 3
    press KPEnter
    wait_for "the amount prompt for $item" screen_contains "$sign_note" || return 1
    local key
    for key in "$@"; do
        if [[ $key == unknown-sequence ]]; then
            # ESC [ 9 9 ~: no key the program knows.
            press -H 1b 5b 39 39 7e
        else
            press "$key"
        fi
    done
    wait_for "$item stored as $shown" row_has 19 "$shown" || return 1
    row_has 19 "►$item" || { echo "  the pointer left $item"; return 1; }
}

# Every keypad key acts as the key printed on it, with the given TERM: the
# bar moves with 8, 2, + and -, Enter opens the command; the list scrolls with
# 8, 2, +, -, 9, 3, 7 and 1 and no other keypad key closes it; amounts typed
# on the keypad are stored, a control sequence the program does not know in
# the middle of one does not cancel it.
keypad_case() {
    local term=$1
    if command -v infocmp >/dev/null 2>&1 && ! infocmp "$term" >/dev/null 2>&1; then
        echo "  no description of $term here"
        return 1
    fi
    start_pane 80 25 || return 1
    type_line "clear; TERM=$term $quoted_program; echo \"EXIT=\$?\""
    wait_for 'the ENTR hint' row_starts_with 24 "$entr_hint" || return 1

    local move key hint
    for move in "KP2|$itax_hint" "KP+|$ctax_hint" "KP-|$itax_hint" "KP8|$entr_hint"; do
        key=${move%%|*}
        hint=${move#*|}
        press "$key"
        wait_for "the hint after $key: $hint" row_starts_with 24 "$hint" || return 1
    done
    press KPEnter
    wait_for 'the ENTR list' screen_contains 'Press Up/Down cursor keys to' || return 1

    local text
    # Digits and signs that move nothing must not close the list either.
    press KP5 KP4 KP6 KP0 KP. KP/ KP*
    for move in "KP3|►Single" "KP2|►Head of Household" "KP+|►Married Filing Joint Return" \
        "KP-|►Head of Household" "KP8|►Single"; do
        key=${move%%|*}
        text=${move#*|}
        press "$key"
        wait_for "$text after $key" row_has 19 "$text" || return 1
    done

    press KPEnter
    wait_for 'the filing status chosen' screen_contains 'FILING STATUS SELECTED:' || return 1
    press KP5
    wait_for 'the list again' row_has 19 '►Single' || return 1
    step_down_to 'Taxable Interest Income' || return 1
    enter_amount 'Taxable Interest Income' '(CANNOT BE NEGATIVE NUMBER)' '12,346' \
        KP1 KP2 KP3 unknown-sequence KP4 KP5 KP. KP6 KPEnter || return 1
    step_list KP2 || return 1
    enter_amount 'Dividend Income' '(CANNOT BE NEGATIVE NUMBER)' '7,890' \
        KP7 KP8 KP9 KP0 KPEnter || return 1
    step_down_to 'Long-Term Capital Gain/Loss' || return 1
    enter_amount 'Long-Term Capital Gain/Loss' '(Positive OR negative value O.K.)' '-25' \
        KP- KP2 KP5 KPEnter || return 1

    for move in "KP1|Participant in Pension Plan?" "KP9|LESS TAX PAID IN FOR 1992:" \
        "KP7|SELECT ANY OF THE LINE ITEMS BELOW BY"; do
        key=${move%%|*}
        text=${move#*|}
        press "$key"
        wait_for "$text after $key" screen_contains "$text" || return 1
    done

    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    press m
    press Enter
    wait_for 'exit status 0' screen_has_line 'EXIT=0' || return 1
}

case_keypad_tmux() { keypad_case "$terminal_type"; }
case_keypad_xterm() { keypad_case xterm-256color; }

for name in "${cases[@]}"; do
    if ! declare -F "case_$name" >/dev/null; then
        echo "FAIL: no such case: $name" >&2
        failed=1
        continue
    fi
    if "case_$name"; then
        echo "ok: $name"
    else
        echo "FAIL: $name"
        failed=1
    fi
done
exit "$failed"
