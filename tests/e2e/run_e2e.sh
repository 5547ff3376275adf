#!/usr/bin/env bash
# Runs the full-screen program in a real terminal (a tmux pane) and checks what
# a person would see there: the menu, the hint line following the bar, a clean
# exit, the terminal left usable after SIGTERM, and a too-small terminal.
#
#   run_e2e.sh PROGRAM [CASE...]     CASE: menu, sigterm, small (default: all)
#
# Exits 77 (skipped) when tmux is not installed.
# shellcheck disable=SC2317 # the checks are called through wait_for
set -u

if [[ $# -lt 1 ]]; then
    echo "usage: $0 PROGRAM [menu|sigterm|small]..." >&2
    exit 2
fi
program=$1
shift
cases=("$@")
[[ ${#cases[@]} -eq 0 ]] && cases=(menu sigterm small)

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
socket=taxplan-e2e-$$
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
quoted_program=$(printf '%q' "$program")

title='TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate'
itax_hint='  Press <Enter> to see detailed output of individual income tax calculations'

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
    # The terminal must be back in its line-editing, echoing mode.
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
