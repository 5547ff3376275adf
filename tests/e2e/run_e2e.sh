#!/usr/bin/env bash
# Runs the full-screen program in a real terminal (a tmux pane) and checks what
# a person would see there, text and colours, with the keys a terminal sends:
#
#   menu, entr, itax, ctax, will, help, f1: every command of the module, its
#       screens and a few telling colours (menu bar, dialog window, report
#       frame, estate pages) as the terminal shows them;
#   xterm8: a terminal of eight colours shows bright colours in bold;
#   clocale: in a locale that is not UTF-8 the frames come through the
#       terminal's line-drawing set, and nothing unreadable is shown;
#   dumb, unknown: a terminal that cannot be driven (TERM=dumb, a TERM the
#       terminal database does not know) is refused with a message and left
#       untouched;
#   small, short, resize: a terminal smaller than 80x25 (70x20, or the usual
#       80x24) shows a notice of one line until it grows, and no key typed
#       meanwhile reaches the module; shrinking it in the middle of an amount
#       or in the ENTR list loses nothing;
#   sigterm, sigint, sighup, sigabrt: the terminal is restored and the shell
#       sees the signal;
#   kept: a household file: typed once, written when MAIN ends the module,
#       there again at the next start; a hang-up keeps what was typed since
#       in FILE.save, and the next start says so;
#   hangup, hangup_ignored: when the terminal goes away (its pane killed) the
#       program ends at once, also when it ignores SIGHUP;
#   keypad_tmux, keypad_xterm: the numeric keypad on the menu, in the ENTR
#       list and in an amount prompt under two terminal types;
#   keys_tmux, keys_xterm, keys_linux, keys_screen: Home, End, F1, F3, PgUp
#       and PgDn in each form terminals send them, whichever form the
#       terminal description names.
#
#   run_e2e.sh PROGRAM [CASE...]      (default: all cases)
#
# PANE_CELLS names the pane_cells program, which reads tmux's captures back
# into PC colours; the cases that check colours need it. The expected texts
# and figures follow the program's edition (taxplan92 or taxplan91).
#
# Exits 77 (skipped) when tmux is not installed.
# shellcheck disable=SC2317 # the checks are called through wait_for
# shellcheck disable=SC2016 # dollar amounts in single quotes are the screen's text
set -u

if [[ $# -lt 1 ]]; then
    echo "usage: $0 PROGRAM [CASE...]" >&2
    exit 2
fi
program=$1
shift
cases=("$@")
[[ ${#cases[@]} -eq 0 ]] && cases=(menu entr itax ctax will help f1 xterm8 clocale dumb unknown
    small short resize sigterm sigint sighup sigabrt kept hangup hangup_ignored keypad_tmux keypad_xterm
    keys_tmux keys_xterm keys_linux keys_screen)

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi
if [[ ! -x $program ]]; then
    echo "FAIL: $program is not an executable" >&2
    exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
pane_cells=${PANE_CELLS:-}
# Rows are cut into cells by character, not by byte.
export LC_ALL=C.UTF-8
program_name=$(basename "$program")
case $program_name in
    *91*) year=1991 ;;
    *) year=1992 ;;
esac

workdir=$(mktemp -d)
# An empty home: no configuration file, so the module's own defaults show.
mkdir -p "$workdir/home"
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
    program_pid=
    tmux_ new-session -d -s "$pane" -x "$cols" -y "$rows" \
        "env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 HOME=$(printf '%q' "$workdir/home") HISTFILE=/dev/null PS1='$prompt ' bash --norc --noprofile"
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
# The program drops keys typed ahead of some prompts (the lists'), as the
# module always has; a key is pressed only once it waits, asleep, for one:
# asleep in poll, where the kernel says where it sleeps, for a program asleep
# in a write to a busy terminal has not reached its prompt yet.
program_pid=
program_waits() {
    [[ -z $program_pid ]] && return 0
    local stat wchan
    stat=$(cat "/proc/$program_pid/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    [[ ${stat%% *} != R ]] || return 1
    wchan=$(cat "/proc/$program_pid/wchan" 2>/dev/null) || return 0
    [[ -z $wchan || $wchan == 0 || $wchan == *poll* ]]
}
# How many times the program has gone to sleep of its own accord: the count
# grows once a key has woken it from its wait and it waits again. tmux's
# send-keys returns before the server has written the key to the terminal, so
# without this a quick second key could reach the program together with the
# first and be dropped as type-ahead.
wake_count() {
    local name value
    while read -r name value; do
        [[ $name == voluntary_ctxt_switches: ]] && { echo "$value"; return 0; }
    done <"/proc/$program_pid/status"
    return 1
}
program_woke_since() {
    local now
    now=$(wake_count 2>/dev/null) || return 0 # the program has ended
    ((now > $1))
}
press() {
    wait_for 'the program to wait for a key' program_waits || return 1
    local before=
    [[ -n $program_pid ]] && before=$(wake_count 2>/dev/null)
    tmux_ send-keys -t "$pane" "$@" || return 1
    [[ -z $before ]] || wait_for 'the program to take the key' program_woke_since "$before"
}
row_has() { screen_row "$1" | grep -Fq -- "$2"; }
row_is_not() { [[ $(screen_row "$1") != "$2" ]]; }
pane_flags_are() { [[ $(tmux_ display-message -p -t "$pane" '#{alternate_on} #{cursor_flag}') == "$1" ]]; }
quoted_program=$(printf '%q' "$program")

title="TAXES SUBMENU:  (Calculation of $year Individual & Corporate"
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

# The program started in a terminal too small for it: one line of notice in
# the middle, nothing else. The keys typed meanwhile (m and Enter would end
# the program, Backspace and digits edit) are thrown away, and once the
# terminal is large enough the menu is as it would have been. The same in the
# ENTR list, with an amount entered: growing the terminal brings back the
# same screen, the amount unchanged.
too_small_case() {
    local cols=$1 rows=$2 notice=$3 wider_notice=$4
    local middle=$(((rows - 1) / 2 + 1))
    start_with_pid '' "$cols" "$rows" || return 1
    wait_for 'the too-small notice' row_has "$middle" "$notice" || return 1
    program_pid=$(cat "$pidfile")
    if [[ $(screen_text | grep -c .) != 1 ]]; then
        echo "  more than the notice is shown:"
        screen_text | sed 's/^/  | /'
        return 1
    fi
    ignored_while_too_small "$cols" "$rows" "$wider_notice" m Enter BSpace 1 2 3 || return 1
    wait_for 'the title' screen_contains "$title" || return 1
    wait_for 'the bar still on ENTR' row_starts_with 24 "$entr_hint" || return 1

    open_list_as_single || return 1
    step_to Down 'Wages or Salary Income' || return 1
    press_for Enter 'ENTER AMOUNT FOR THIS ITEM:' || return 1
    press 4 5 0 0 0 Enter
    wait_for 'the wages' row_has 19 '►Wages or Salary Income              45,000' || return 1
    local before
    before=$(screen_text)
    tmux_ resize-window -t "$pane" -x "$cols" -y "$rows"
    wait_for 'the too-small notice' row_has "$middle" "$notice" || return 1
    ignored_while_too_small "$cols" "$rows" "$wider_notice" Enter 9 9 BSpace Enter m Enter || return 1
    wait_for 'the same list after growing the terminal' eval '[[ $(screen_text) == "$before" ]]' || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    quit_program
}

# Presses the keys while the terminal is too small, then grows it to 80x25.
# On the way it is made one column wider, still too small: once the notice
# shows the new size, the program has seen everything typed before.
ignored_while_too_small() {
    local cols=$1 rows=$2 wider_notice=$3
    shift 3
    local key
    for key in "$@"; do
        press "$key" || return 1
    done
    tmux_ resize-window -t "$pane" -x $((cols + 1)) -y "$rows"
    wait_for 'the notice of the wider terminal' screen_contains "$wider_notice" || return 1
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "  the program ended while the notice showed"
        return 1
    fi
    tmux_ resize-window -t "$pane" -x 80 -y 25
}

case_small() {
    too_small_case 70 20 "$program_name needs 80x25, not 70x20. Ctrl-C quits." \
        "$program_name needs 80x25, not 71x20. Ctrl-C quits."
}
# One row short: the size most terminals open with.
case_short() {
    too_small_case 80 24 "$program_name needs a window of at least 80x25; this one is 80x24. Ctrl-C quits." \
        "$program_name needs a window of at least 80x25; this one is 81x24. Ctrl-C quits."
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
    start_program "TERM=$term" || return 1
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

# Sends the bytes a terminal sends for a key, written as printf escapes
# ('\e[1~'): tmux's own key names would send what tmux makes of the key.
press_sent() {
    local hex
    hex=$(printf '%b' "$1" | od -An -tx1)
    # shellcheck disable=SC2086 # one argument per byte
    press -H $hex
}

# The forms terminals send for Home, End, F1, F3, PgUp and PgDn.
home_forms=('\e[1~' '\e[7~' '\e[H' '\eOH')
end_forms=('\e[4~' '\e[8~' '\e[F' '\eOF')
f1_forms=('\eOP' '\e[11~' '\e[[A')
f3_forms=('\eOR' '\e[13~' '\e[[C')
pgup_form='\e[5~'
pgdn_form='\e[6~'

# In a list or viewer: every form of End and of Home, then PgDn and PgUp,
# each waited for by the text it brings to a row.
#   page_in_every_form END_ROW END_TEXT TOP_ROW TOP_TEXT NEXT_ROW NEXT_TEXT
page_in_every_form() {
    local end_row=$1 end_text=$2 top_row=$3 top_text=$4 next_row=$5 next_text=$6 n
    for ((n = 0; n < ${#home_forms[@]}; n++)); do
        press_sent "${end_forms[n]}"
        wait_for "the end after ${end_forms[n]}" row_has "$end_row" "$end_text" || return 1
        press_sent "${home_forms[n]}"
        wait_for "the top after ${home_forms[n]}" row_has "$top_row" "$top_text" || return 1
    done
    press_sent "$pgdn_form"
    wait_for "the next page after $pgdn_form" row_has "$next_row" "$next_text" || return 1
    press_sent "$pgup_form"
    wait_for "the top after $pgup_form" row_has "$top_row" "$top_text"
}

# Home, End, F1, F3, PgUp and PgDn in every form terminals send them, each
# acting as that key whatever the terminal description in TERM names: in the
# ENTR list, on the menu (F1) and in the ITAX viewer.
keys_case() {
    local term=$1
    if command -v infocmp >/dev/null 2>&1 && ! infocmp "$term" >/dev/null 2>&1; then
        echo "  no description of $term here"
        return 1
    fi
    local form
    # The Linux console has no alternate screen.
    local started_flags='1 0'
    if command -v infocmp >/dev/null 2>&1 && ! infocmp -1 "$term" | grep -q 'smcup='; then
        started_flags='0 0'
    fi
    start_program "TERM=$term" || return 1
    for form in "${f1_forms[@]}"; do
        press_sent "$form"
        wait_for "the ENTR help page after $form" screen_contains "\`ENTR' COMMAND" || return 1
        press Escape
        wait_for 'the help window gone' screen_contains '║ ITAX Compute indiv. income tax ║' || return 1
    done

    enter_household || return 1
    for form in "${f3_forms[@]}"; do
        press_sent "$form"
        wait_for "the summary after $form" screen_contains "$year INCOME TAX SUMMARY:" || return 1
        press Space
        wait_for 'the list again' row_has 19 '►Wages or Salary Income              45,000' || return 1
    done
    page_in_every_form 9 'MISC. ITEMS THAT MAY AFFECT TAX LIABILITY:' \
        9 'ENTRY OF DATA FOR PERSONAL INCOME TAX' 19 '►Self-Employment Income (Net)' || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1

    press i
    press_for Enter 'DETAILS OF TAX COMPUTATIONS' || return 1
    page_in_every_form 10 'NET TAX LIABILITY FOR' 10 "$year PERSONAL INCOME TAX CALCULATION" \
        18 'TOTAL INCOME:' || return 1
    press Escape
    wait_for 'the menu with the bar on ITAX' row_starts_with 24 "$itax_hint" || return 1
    quit_program
}
case_keys_tmux() { keys_case "$terminal_type"; }
case_keys_xterm() { keys_case xterm-256color; }
case_keys_linux() { keys_case linux; }
case_keys_screen() { keys_case screen-256color; }

# --- The screen as a person sees it: text and PC colours, cell by cell ---

# "--bold-bright" while the pane's terminal has eight colours.
bold_bright=
captured() { tmux_ capture-pane -e -p -N -t "$pane"; }
shown_row() { captured | "$pane_cells" text | sed -n "${1}p"; }
colour_row() { captured | "$pane_cells" attrs ${bold_bright:+"$bold_bright"} | sed -n "${1}p"; }
# text_at ROW COLUMN TEXT: the row shows TEXT from that column on.
text_at() {
    local row
    row=$(shown_row "$1")
    [[ ${row:$(($2 - 1)):${#3}} == "$3" ]]
}
# colours_at ROW COLUMN HEX: the cells from that column on show these PC
# colours (one attribute byte per cell: background, foreground).
colours_at() {
    local row
    row=$(colour_row "$1")
    [[ ${row:$((($2 - 1) * 2)):${#3}} == "$3" ]]
}
expect_text() {
    wait_for "row $1 column $2: $3" text_at "$1" "$2" "$3" || { shown_row "$1" | sed 's/^/  row: /'; return 1; }
}
expect_colours() {
    local what=$4
    wait_for "$what: colours $3 at row $1 column $2" colours_at "$1" "$2" "$3" || {
        colour_row "$1" | sed "s/^/  colours: /"
        [[ -n ${E2E_DEBUG:-} ]] && captured | sed -n "$1p" | cat -v
        return 1
    }
}
need_pane_cells() {
    [[ -n $pane_cells && -x $pane_cells ]] && return 0
    echo "  PANE_CELLS does not name the pane_cells program"
    return 1
}

# Starts the program in a fresh 80x25 pane with the given variables set
# and waits for the menu.
start_program() {
    start_with_pid "${*:+export $*}" || return 1
    program_pid=$(cat "$pidfile")
}
quit_program() {
    press m
    press Enter
    wait_for 'exit status 0' screen_has_line 'EXIT=0'
}

# Presses a key and waits for the text to show anywhere on the screen.
press_for() {
    local key=$1 text=$2
    press "$key"
    wait_for "$text after $key" screen_contains "$text"
}

# Moves the list pointer with the key until it stands on the item.
step_to() {
    local key=$1 item=$2 steps
    for ((steps = 0; steps < 40; steps++)); do
        row_has 19 "►$item" && return 0
        step_list "$key" || return 1
    done
    echo "  the pointer never reached: $item"
    return 1
}

# Opens the ENTR list from the menu and chooses the Single filing status.
open_list_as_single() {
    press_for Enter 'Press Up/Down cursor keys to' || return 1
    press NPage
    wait_for 'Single under the pointer' row_has 19 '►Single' || return 1
    press_for Enter 'FILING STATUS SELECTED:' || return 1
    press Space
    wait_for 'Single chosen' row_has 19 '►Single                                   X' || return 1
}

# The household the report needs: Single, one exemption, neither 65 nor
# blind, wages of 45,000 typed with a slip mended by Backspace.
enter_household() {
    open_list_as_single || return 1
    step_to Down 'Number of Pers. Exemptions' || return 1
    press_for Enter 'ENTER AMOUNT FOR THIS ITEM:' || return 1
    press 1 Enter
    wait_for 'one exemption' row_has 19 '►Number of Pers. Exemptions               1' || return 1
    step_to Down 'Over Age 65 and/or Blind' || return 1
    press_for Enter 'Is the Taxpayer 65 or older?' || return 1
    press n
    press_for Enter 'Is the Taxpayer blind?' || return 1
    press n Enter
    wait_for 'neither' row_has 19 '►Over Age 65 and/or Blind                 N' || return 1
    step_to Down 'Wages or Salary Income' || return 1
    press_for Enter '►Wages or Salary Income' || return 1
    press 4 5 0 0 9
    wait_for 'the typed amount' screen_contains '►45009' || return 1
    press BSpace
    wait_for 'the slip taken back' screen_matches '►4500 ' || return 1
    press 0 Enter
    wait_for 'the wages' row_has 19 '►Wages or Salary Income              45,000' || return 1
}

# ENTR: the menu's colours, the input window, a household entered, the F3
# summary over it, Esc back to the menu.
case_entr() {
    need_pane_cells || return 1
    start_program || return 1
    # The bar on ENTR in black on white; the panel frame yellow on blue; an
    # item's first letter bright white on black; F1-HELP light cyan and
    # yellow on red; the hint blue on white.
    expect_colours 9 6 70707070 'the menu bar' || return 1
    expect_colours 8 5 1E1E 'the menu frame' || return 1
    expect_colours 10 6 0F0F070707171717 'the ITAX item' || return 1
    expect_colours 25 1 4B4B4B4B4E 'F1-HELP' || return 1
    expect_colours 24 1 71717171 'the hint' || return 1
    press_for Enter 'Press Up/Down cursor keys to' || return 1
    expect_text 7 31 '╒════════════  INCOME TAX INPUT ════════════╕' || return 1
    # The frame black on white, its title bright white on blue.
    expect_colours 7 31 70 'the dialog window frame' || return 1
    expect_colours 7 44 1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F70 'the dialog window title' || return 1
    expect_text 23 39 'Press <ENTER> to select ►Item' || return 1
    expect_colours 23 39 0E0E0E 'the note under the window' || return 1
    enter_household || return 1
    local deductions exemptions taxable tax
    if [[ $year == 1992 ]]; then
        deductions=-3,600 exemptions=-2,300 taxable=39,100 tax=8,160
    else
        deductions=-3,400 exemptions=-2,150 taxable=39,450 tax=8,401
    fi
    press_for F3 "$year INCOME TAX SUMMARY:" || return 1
    expect_text 10 32 '   TOTAL INCOME:                 45,000    ' || return 1
    expect_text 13 32 "      LESS:  DEDUCTIONS:         $deductions    " || return 1
    expect_text 14 32 "      LESS:  EXEMPTIONS:         $exemptions    " || return 1
    expect_text 15 32 "   TAXABLE INCOME:               $taxable    " || return 1
    expect_text 19 32 "   NET TAX LIABILITY:             $tax    " || return 1
    press Space
    wait_for 'the list again' row_has 19 '►Wages or Salary Income              45,000' || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    expect_colours 9 6 70707070 'the bar back on ENTR' || return 1
    quit_program
}

# ITAX: the viewer over the household, paged with PgDn, PgUp, End and Home.
case_itax() {
    need_pane_cells || return 1
    start_program || return 1
    enter_household || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    press i
    press_for Enter 'DETAILS OF TAX COMPUTATIONS' || return 1
    local frame='╒════════════════════  DETAILS OF TAX COMPUTATIONS  ════════════════════╕'
    expect_text 8 4 "$frame" || return 1
    # Bright white on red, the title yellow on black.
    expect_colours 8 4 4F4F 'the report frame' || return 1
    expect_colours 8 26 0E0E0E0E 'the report title' || return 1
    expect_colours 10 22 4F4F4F 'the report text' || return 1
    expect_text 10 5 "                 $year PERSONAL INCOME TAX CALCULATION                  " || return 1
    expect_text 18 5 '               Wages or Salary Income             45,000               ' || return 1
    expect_text 25 19 'Press ↑↓ keys to scan text or <Esc> for Menu' || return 1
    press NPage
    expect_text 9 5 '               Taxable State Tax Refunds               0               ' || return 1
    expect_text 18 5 '               TOTAL INCOME:                      45,000               ' || return 1
    press NPage
    expect_text 18 5 '                    TOTAL ADJUSTMENTS:                 0               ' || return 1
    press PPage
    expect_text 18 5 '               TOTAL INCOME:                      45,000               ' || return 1
    local tax
    [[ $year == 1992 ]] && tax=8,160 || tax=8,401
    press End
    expect_text 10 5 "               NET TAX LIABILITY FOR 1992          $tax               " || return 1
    expect_text 18 5 "               NET TAX DUE (-REFUND)               $tax               " || return 1
    press Home
    expect_text 10 5 "                 $year PERSONAL INCOME TAX CALCULATION                  " || return 1
    press Escape
    wait_for 'the menu with the bar on ITAX' row_starts_with 24 "$itax_hint" || return 1
    wait_for 'the report gone' screen_contains 'ENTR Enter individual tax data' || return 1
    quit_program
}

# CTAX: one income, the personal service question, the tax.
case_ctax() {
    start_program || return 1
    press c
    press_for Enter "ENTER CORP'S TAXABLE INCOME:" || return 1
    expect_text 7 31 '╒════════════INPUT/DIALOG WINDOW════════════╕' || return 1
    press 2 5 0 0 0 0 Enter
    press_for Enter "Is corporation a \`personal" || return 1
    press n
    press_for Enter 'INCOME TAX IS: $80,750' || return 1
    press Space
    wait_for 'the menu with the bar on CTAX' row_starts_with 24 "$ctax_hint" || return 1
    quit_program
}

# WILL for both spouses: the explanation pages, the estates, and both
# scenario pages with their colours.
case_will() {
    need_pane_cells || return 1
    start_program || return 1
    press w
    press_for Enter 'calculations for BOTH taxpayer' || return 1
    press y
    press Enter
    # Two pages of explanation, a key each.
    wait_for 'the first explanation page' screen_contains 'You  will next  be  asked to  enter the net' || return 1
    press_for Space 'Note that  the following  calculations  are' || return 1
    press_for Space '►Value of estate of Spouse #1' || return 1
    press 1 5 0 0 0 0 0
    press_for Enter '►Value of estate of Spouse #2' || return 1
    press 5 0 0 0 0 0
    press_for Enter 'in which first spouse will' || return 1
    press 2 0 0 0
    press_for Enter 'in which second spouse will' || return 1
    press 2 0 1 0
    press_for Enter '►Growth rate in estate assets' || return 1
    press 5
    press_for Enter 'FIRST SCENARIO --- NO BYPASS TRUST CREATED' || return 1
    local taxable tax trust_tax saved
    if [[ $year == 1992 ]]; then
        taxable='$4,813,233' tax='$1,989,616' trust_tax='$1,500,948' saved='$488,668'
    else
        taxable='$5,053,894' tax='$2,109,947' trust_tax='$1,621,280' saved='$488,667'
    fi
    expect_text 12 45 "║          $taxable        ║" || return 1
    expect_text 17 45 "║          $tax        ║" || return 1
    expect_text 21 8 "║ PRESS ANY KEY TO SEE WHAT WOULD HAPPEN IF A \`CREDIT SHELTER' ║" || return 1
    # The title bright white on black, the boxes
    # black on white, the bottom box black on cyan.
    expect_colours 2 19 0F0F0F 'the first page title' || return 1
    expect_colours 4 5 707070 'the first page boxes' || return 1
    expect_colours 21 10 303030 'the first page bottom box' || return 1
    press_for Space 'SECOND SCENARIO --- BYPASS TRUST SET UP AT FIRST DEATH' || return 1
    expect_text 17 5 '║ trust, of: $600,000.)      ║' || return 1
    expect_text 21 8 "║  BOTTOM LINE:  Estate tax under this scenario is $trust_tax  ║" || return 1
    expect_text 24 8 "║  an estate tax savings of $saved.                          ║" || return 1
    # The title bright white on red, the boxes black
    # on cyan, the bottom box white on blue.
    expect_colours 2 13 4F4F4F 'the second page title' || return 1
    expect_colours 4 5 303030 'the second page boxes' || return 1
    expect_colours 21 11 171717 'the second page bottom box' || return 1
    press Space
    wait_for 'the menu with the bar on WILL' row_starts_with 24 '  Press <Enter> to begin entering estate tax planning calculations' || return 1
    quit_program
}

# HELP: the general help viewer, paged and closed.
case_help() {
    need_pane_cells || return 1
    start_program || return 1
    press h
    press_for Enter 'GENERAL HELP---TAX COMMANDS' || return 1
    expect_text 8 4 '╒════════════════════  GENERAL HELP---TAX COMMANDS  ════════════════════╕' || return 1
    # Bright white on blue, the title bright white on red, the text yellow on blue.
    expect_colours 8 4 1F 'the help frame' || return 1
    expect_colours 8 26 4F4F4F4F 'the help title' || return 1
    expect_colours 17 18 1E1E1E 'the help text' || return 1
    expect_text 17 5 '             HELP FILE -- USE OF TAX CALCULATION COMMANDS              ' || return 1
    press NPage
    expect_text 9 5 'this submenu have been simplified so that they can be used by the      ' || return 1
    press End
    expect_text 18 5 'all the tax data are lost when you leave for the main menu with the    ' || return 1
    press Home
    expect_text 17 5 '             HELP FILE -- USE OF TAX CALCULATION COMMANDS              ' || return 1
    press Escape
    wait_for 'the menu with the bar on HELP' row_starts_with 24 '  Hit <Enter> for technical pointers on using the tax planning module' || return 1
    quit_program
}

# F1 on the menu: the help page of the command under the bar, in the help
# window; any key closes it and the bar stays.
case_f1() {
    need_pane_cells || return 1
    start_program || return 1
    press_for F1 "\`ENTR' COMMAND" || return 1
    expect_text 7 31 '╒════════════    HELP  WINDOW   ════════════╕' || return 1
    # Yellow on red.
    expect_colours 7 44 4E4E4E4E 'the help window title' || return 1
    expect_text 19 32 '           <CONTINUE WHEN READY>           ' || return 1
    press Escape
    wait_for 'the help window gone' row_starts_with 24 "$entr_hint" || return 1
    wait_for 'the menu panel' screen_contains '║ ITAX Compute indiv. income tax ║' || return 1
    press Down Down
    wait_for 'the bar on CTAX' row_starts_with 24 "$ctax_hint" || return 1
    press_for F1 "\`CTAX' COMMAND" || return 1
    expect_text 13 32 'A quick calculation of federal corporate   ' || return 1
    press Enter
    wait_for 'the bar still on CTAX' row_starts_with 24 "$ctax_hint" || return 1
    wait_for 'the help window gone' screen_contains '║ CTAX Corporate income tax calc.║' || return 1
    quit_program
}

# --- Terminals ---

# Eight colours (TERM=xterm): a bright colour is the dark one in bold.
case_xterm8() {
    need_pane_cells || return 1
    bold_bright=--bold-bright
    start_program TERM=xterm || return 1
    expect_colours 10 6 0F0F070707171717 'the ITAX item' || return 1
    expect_colours 8 5 1E1E 'the menu frame' || return 1
    expect_colours 25 1 4B4B4B4B4E 'F1-HELP' || return 1
    press_for Enter 'Press Up/Down cursor keys to' || return 1
    expect_colours 7 44 1F1F1F 'the dialog window title' || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    press h
    press_for Enter 'GENERAL HELP---TAX COMMANDS' || return 1
    expect_colours 8 26 4F4F4F4F 'the help title' || return 1
    expect_colours 17 18 1E1E1E 'the help text' || return 1
    press Escape
    wait_for 'the menu' screen_contains 'ENTR Enter individual tax data' || return 1
    quit_program
}

# A locale without UTF-8: lines through the terminal's line-drawing set,
# doubles drawn single, the rest plain ASCII.
case_clocale() {
    need_pane_cells || return 1
    start_program LC_ALL=C LANG=C || return 1
    expect_text 2 3 '┌─────────────────────────────────────────────────────────────────────────┐' || return 1
    expect_text 3 2 '█│       TAXES SUBMENU:' || return 1
    expect_text 8 5 '┌────────────────────────────────┐' || return 1
    expect_text 9 4 '█│ ENTR Enter individual tax data │' || return 1
    expect_text 25 1 '  F1-HELP         Press ↑↓ keys or Letter to move Bar , then <─┘' || return 1
    press_for Enter 'Press Up/Down cursor keys to' || return 1
    expect_text 7 31 '┌────────────  INCOME TAX INPUT ────────────┐' || return 1
    local row bad=0
    for ((row = 1; row <= 25; row++)); do
        if ! shown_row "$row" | grep -qx '[ -~┌┐└┘─│├┤┴┬┼▒█°±≥≤π£·◆↑↓→←]*'; then
            echo "  unreadable row $row: $(shown_row "$row")"
            bad=1
        fi
    done
    [[ $bad == 0 ]] || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    quit_program
}

# A terminal the program cannot drive: refused before anything is sent to it,
# with the reason on standard error and status 1.
refused_case() {
    local term=$1 reason=$2
    start_pane 80 25 || return 1
    local errors=$workdir/errors
    type_line "clear; echo BEFORE; TERM=$term $quoted_program 2>$(printf '%q' "$errors"); echo \"EXIT=\$?\""
    wait_for 'exit status 1' screen_has_line 'EXIT=1' || return 1
    # Nothing between the line before and the exit status: the screen untouched.
    if [[ $(screen_text | sed '/^$/d' | head -n 2 | tr '\n' ' ') != 'BEFORE EXIT=1 ' ]]; then
        echo "  the terminal was written to:"
        screen_text | sed 's/^/  | /'
        return 1
    fi
    if ! grep -Fq -- "(TERM=$term): $reason" "$errors"; then
        echo "  standard error does not give the reason: $(cat "$errors")"
        return 1
    fi
    pane_flags_are '0 1' || { echo "  the screen or cursor was switched"; return 1; }
    line_modes_restored
}
case_dumb() { refused_case dumb 'it cannot move the cursor'; }
case_unknown() { refused_case nosuchterm 'no description of it was found'; }

# Shrinking the terminal in the middle of an amount shows the notice; growing
# it back shows the same screen, and the amount typed so far is still there.
case_resize() {
    start_program || return 1
    open_list_as_single || return 1
    step_to Down 'Wages or Salary Income' || return 1
    press_for Enter 'ENTER AMOUNT FOR THIS ITEM:' || return 1
    press 4 5 0
    wait_for 'the typed amount' screen_contains '►450' || return 1
    local before
    before=$(screen_text)
    tmux_ resize-window -t "$pane" -x 70 -y 20
    wait_for 'the too-small notice' \
        screen_contains "$program_name needs 80x25, not 70x20. Ctrl-C quits." || return 1
    tmux_ resize-window -t "$pane" -x 80 -y 25
    wait_for 'the same screen after growing the terminal' eval '[[ $(screen_text) == "$before" ]]' || return 1
    press 0 0 Enter
    wait_for 'the whole amount stored' row_has 19 '►Wages or Salary Income              45,000' || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    quit_program
}

# --- Signals and hang-ups ---

# Starts the program as the pane's foreground job with its pid in a file;
# `before` (a shell command) runs first in the same process (exec keeps the pid).
start_with_pid() {
    local before=$1 cols=${2:-80} rows=${3:-25}
    start_pane "$cols" "$rows" || return 1
    pidfile=$workdir/pid
    rm -f "$pidfile"
    # The status is reported by a plain sh: an interactive bash would drop
    # the rest of its command line when its job dies of SIGINT.
    local launch=$workdir/launch
    cat >"$launch" <<'LAUNCH'
sh -c "$3"'
echo $$ >"$1"; exec "$2"' sh "$1" "$2"
echo "EXIT=$?"
LAUNCH
    type_line "clear; sh $(printf '%q' "$launch") $(printf '%q' "$pidfile") $quoted_program $(printf '%q' "$before")"
    # Too small for the screen: the caller looks for the notice.
    ((cols >= 80 && rows >= 25)) || return 0
    wait_for 'the title' screen_contains "$title" || return 1
    wait_for 'the alternate screen with the cursor hidden' pane_flags_are "$started_flags"
}
# What start_with_pid expects of the pane once the program has started: the
# alternate screen on, the cursor hidden. A caller whose TERM has no
# alternate screen sets its own (local) value.
started_flags='1 0'


# A stop signal while the program waits: the terminal restored (normal
# screen, cursor, echo and line editing) and the shell sees the signal.
signal_case() {
    local signal=$1 status=$2
    start_with_pid '' || return 1
    kill "-$signal" "$(cat "$pidfile")"
    wait_for "exit status $status" screen_has_line "EXIT=$status" || return 1
    wait_for 'the shell prompt' prompt_is_back || return 1
    wait_for 'the normal screen with the cursor shown' pane_flags_are '0 1' || return 1
    line_modes_restored
}
case_sigterm() { signal_case TERM 143; }
case_sigint() { signal_case INT 130; }
case_sighup() { signal_case HUP 129; }

# The program started on a household file.
start_on_file() {
    local file=$1 wrapper=$workdir/on_file
    printf '#!/bin/sh\nexec %q %q\n' "$program" "$file" >"$wrapper"
    chmod +x "$wrapper"
    local quoted_program
    quoted_program=$(printf '%q' "$wrapper")
    start_program
}

case_kept() {
    local file=$workdir/smith.csv
    rm -f "$file" "$file.save"
    start_on_file "$file" || return 1
    enter_household || return 1
    press Escape
    wait_for 'the menu' row_starts_with 24 "$entr_hint" || return 1
    quit_program || return 1
    [[ $(sed -n 2p "$file") == smith,single,1,0,,,45000,0,* ]] || {
        echo "  the household file holds: $(cat "$file")"
        return 1
    }
    # The next start shows the wages; a change is kept in FILE.save when the
    # terminal hangs up, and the following start says so before the screen.
    start_on_file "$file" || return 1
    press_for Enter 'Press Up/Down cursor keys to' || return 1
    press NPage
    step_to Down 'Wages or Salary Income' || return 1
    wait_for 'the wages kept' row_has 19 '►Wages or Salary Income              45,000' || return 1
    press_for Enter 'CURRENT VALUE:' || return 1
    press 5 1 0 0 0 Enter
    wait_for 'the new wages' row_has 19 '►Wages or Salary Income              51,000' || return 1
    local pid
    pid=$(cat "$pidfile")
    kill -HUP "$pid"
    wait_for 'exit status 129' screen_has_line 'EXIT=129' || return 1
    [[ $(sed -n 2p "$file") == smith,single,1,0,,,45000,0,* ]] || {
        echo "  the file changed without MAIN: $(cat "$file")"
        return 1
    }
    [[ $(sed -n 2p "$file.save") == smith,single,1,0,,,51000,0,* ]] || {
        echo "  FILE.save holds: $(cat "$file.save" 2>&1)"
        return 1
    }
    start_on_file "$file" || return 1
    quit_program || return 1
    wait_for 'the note on FILE.save' screen_contains "$file.save is newer"
}

# User and system CPU ticks of a process so far, or nothing once it is gone
# (a zombie counts as gone).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    # shellcheck disable=SC2086 # split into fields
    set -- $stat
    [[ $1 == Z || $1 == X ]] && return 1
    echo $((${12} + ${13}))
}

# The pane killed while the program waits for a key: it must be gone within
# two seconds, not left spinning on a terminal that is no longer there.
hangup_case() {
    local before=$1 pid tries
    start_with_pid "$before" || return 1
    pid=$(cat "$pidfile")
    tmux_ kill-pane -t "$pane"
    pane=
    for ((tries = 0; tries < 40; tries++)); do
        cpu_ticks "$pid" >/dev/null || return 0
        sleep 0.05
    done
    local first second
    first=$(cpu_ticks "$pid")
    sleep 1
    second=$(cpu_ticks "$pid")
    kill -KILL "$pid" 2>/dev/null
    echo "  still running two seconds after its terminal went away (CPU ticks in the next second: $((second - first)))"
    return 1
}
case_hangup() { hangup_case ''; }
# With SIGHUP ignored (nohup) only the dead input tells: it must end the program too.
case_hangup_ignored() { hangup_case 'trap "" HUP'; }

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
