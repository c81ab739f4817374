# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that hear a program through Orca, and sourcing e2e.sh for them: Orca's
# speech goes through a private speech-dispatcher whose output module writes each utterance as
# a line of $work/spoken.log (a log, so a failing test prints it); the checks look for
# patterns in what was said since a mark.
source "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"

# Everything Orca said so far, one utterance a line.
said() {
    [[ -f $work/spoken.log ]] || return 0
    cat "$work/spoken.log"
}

mark=0
setMark() { mark=$(said | wc -l); }
saidSinceMark() { said | tail -n "+$((mark + 1))"; }
hasSaidSinceMark() { saidSinceMark | grep -Eq -- "$1"; }

expectSaid() {
    local pattern=$1 what=$2 seconds=${3:-30}
    poll "$seconds" hasSaidSinceMark "$pattern" || fail "$what: Orca never said /$pattern/; since the step it said:
$(saidSinceMark)"
    echo "ok: $what: \"$(saidSinceMark | grep -E -m 1 -- "$pattern")\""
}

keys() { xdo key --delay 60 "$@"; }

# Until Orca has said nothing new for two seconds (at most SECONDS): just started, it reads
# the whole window, and keys pressed meanwhile can reach Qt after Orca gave up on them.
waitForQuiet() {
    local seconds=${1:-30} lines last=-1 quiet=0
    while ((seconds-- > 0 && quiet < 2)); do
        lines=$(said | wc -l)
        ((lines == last)) && quiet=$((quiet + 1)) || quiet=0
        last=$lines
        sleep 1
    done
}

# Alt held down while the letter is pressed: a busy Orca answers Qt's key events late, and an
# Alt released before Qt saw the letter opens the menu bar instead.
altKey() {
    xdo keydown alt
    sleep 0.3
    xdo key "$1"
    sleep 0.3
    xdo keyup alt
}

startSpeech() {
    mkdir -p "$work/speechd/modules"
    cat >"$work/speechd/speechd.conf" <<-EOT
	AddModule "spoken" "sd_generic" "spoken.conf"
	DefaultModule spoken
	AudioOutputMethod "alsa"
	AudioALSADevice "null"
	EOT
    cat >"$work/speechd/modules/spoken.conf" <<-EOT
	GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$work/spoken.log"
	GenericLanguage "en" "en" "utf-8"
	AddVoice "en" "MALE1" "en"
	DefaultVoice "en"
	EOT
    speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --communication-method unix_socket \
        --socket-path "$work/speechd.sock" --log-dir "$work" >"$work/speechd.log" 2>&1 &
    endAtExit $!
    export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
    poll 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start"
}

startOrca() {
    mkdir -p "$work/orca-prefs"
    orca --user-prefs "$work/orca-prefs" >"$work/orca.log" 2>&1 &
    endAtExit $!
}

# Runs the calling script's `converse` with Orca: called from the script's end with the
# script's arguments, this runs the script again on a private Xvfb in its own D-Bus session
# (Orca and the program must share one), where HOME and the XDG folders are fresh, speech goes
# to $work/spoken.log, and openbox manages the windows (without a window manager Orca does not
# follow the focus). The script defines `startProgram` and `converse`; `prepare`, when
# defined, runs first.
# Keys until Orca says PATTERN: on a busy machine, with Orca slow to answer Qt's key events,
# Qt sometimes takes the Alt alone and opens the menu bar, or a menu closes again at once.
# What Orca says as the Escape after a miss gives the focus back counts too: the focus may
# already be where the keys lead, and then they make Orca say nothing.
keysUntilSaid() {
    local key=$1 pattern=$2 what=$3
    setMark
    for _ in 1 2 3 4; do
        if [[ $key == alt+* ]]; then altKey "${key#alt+}"; else keys "$key"; fi
        poll 10 hasSaidSinceMark "$pattern" && break
        keys Escape Escape
        poll 2 hasSaidSinceMark "$pattern" && break
    done
    expectSaid "$pattern" "$what" 1
}

runOrcaSession() {
    runInPrivateSession 1280x800 "$@"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
    export XDG_CACHE_HOME="$work/home/cache" GSETTINGS_BACKEND=memory
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    startSpeech
    startWindowManager
    if declare -F prepare >/dev/null; then prepare; fi
    startProgram
    converse
}
