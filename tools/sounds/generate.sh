#!/usr/bin/env bash
# Builds every sound of the game into data/sounds from synthesis and speech, so the clips can be
# rebuilt and tweaked from this one file. Needs sox and espeak-ng.
#   tools/sounds/generate.sh [output folder]     (default: <repository>/data/sounds)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../data/sounds}"
for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "generate.sh: $tool is missing (apt-get install sox espeak-ng)" >&2; exit 1; }
done
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Noise and dither are seeded (sox -R), so a rerun rebuilds the very same files.
sox() { command sox -R "$@"; }

RATE=22050
# Every clip: 16-bit mono PCM at RATE, peak a little under full scale.
FORMAT=(-r "$RATE" -b 16 -c 1 -e signed-integer)

# synth NAME SECONDS SYNTH-ARGS... [-- EFFECTS...]: one synthesised layer in the work folder.
synth() {
  local name="$1" seconds="$2"
  shift 2
  local args=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  sox -q -n "${FORMAT[@]}" "$work/$name.wav" synth "$seconds" "${args[@]}" "${effects[@]}"
}

# mix OUT LAYER...: layers summed (each at its own level), normalised, written as a finished clip.
mix() {
  local name="$1"
  shift
  local inputs=()
  for layer in "$@"; do inputs+=("$work/$layer.wav"); done
  if [ ${#inputs[@]} -eq 1 ]; then
    sox -q "${inputs[0]}" "${FORMAT[@]}" "$out/$name.wav" norm -1
  else
    sox -q -m "${inputs[@]}" "${FORMAT[@]}" "$out/$name.wav" norm -1
  fi
}

# chain OUT LAYER...: layers one after the other, normalised.
chain() {
  local name="$1"
  shift
  local inputs=()
  for layer in "$@"; do inputs+=("$work/$layer.wav"); done
  sox -q "${inputs[@]}" "${FORMAT[@]}" "$out/$name.wav" norm -1
}

# join OUT LAYER...: layers one after the other, kept as a layer in the work folder.
join() {
  local name="$1"
  shift
  local inputs=()
  for layer in "$@"; do inputs+=("$work/$layer.wav"); done
  sox -q "${inputs[@]}" "$work/$name.wav"
}

# calc EXPRESSION: floating-point arithmetic.
calc() { awk "BEGIN { print $1 }"; }

# note NAME SECONDS FREQUENCY: a bell-like tone (sine plus a soft octave) that dies away.
note() {
  local name="$1" seconds="$2" freq="$3"
  synth "$name.a" "$seconds" sine "$freq" -- fade q 0.005 "$seconds" "$(calc "$seconds * 0.85")" vol 0.8
  synth "$name.b" "$seconds" sine "$(calc "$freq * 2")" -- fade q 0.005 "$seconds" "$(calc "$seconds * 0.8")" vol 0.25
  sox -q -m "$work/$name.a.wav" "$work/$name.b.wav" "$work/$name.wav"
}

# Interface ---------------------------------------------------------------------------------------
# click: a short dry tick.
synth click.a 0.04 sine 1900 -- fade q 0.002 0.04 0.035
synth click.b 0.04 pinknoise -- highpass 2500 fade q 0.001 0.04 0.038 vol 0.3
mix click click.a click.b

# change_car: a quick upward swish with a soft pop at its end.
synth change.a 0.22 pinknoise -- bandpass 1800 1.2 fade q 0.03 0.22 0.12 vol 0.7
synth change.b 0.22 sine 500:1400 -- fade q 0.01 0.22 0.08 vol 0.5
mix change_car change.a change.b

# page_flip: a papery brush of noise sweeping down.
synth page.a 0.2 whitenoise -- vol 0.5 sinc 1500-7000 fade q 0.02 0.2 0.15 vol 0.6
synth page.b 0.2 brownnoise -- highpass 600 fade q 0.01 0.2 0.18 vol 0.4
mix page_flip page.a page.b

# collect_coins: a cascade of rising coin pings.
for i in 0 1 2 3 4 5; do
  note "coin$i" 0.18 "$(calc "1320 * exp(log(2) * $i / 6)")"
done
chain collect_coins coin0 coin1 coin2 coin3 coin4 coin5

# purchase: two bright chimes and a low shimmer, a small celebration for a new car.
note buy1 0.16 1046.5
note buy2 0.45 1568
synth buy.s 0.61 sine 2093 -- tremolo 18 60 fade q 0.1 0.61 0.4 vol 0.15
join buy.notes buy1 buy2
mix purchase buy.notes buy.s

# Match --------------------------------------------------------------------------------------------
# get_booster: a fast rising power-up arpeggio.
note up0 0.09 523.25
note up1 0.09 659.25
note up2 0.09 783.99
note up3 0.3 1046.5
synth up.sweep 0.57 square 300:1200 -- vol 0.12 lowpass 2000 fade q 0.02 0.57 0.3
join up.notes up0 up1 up2 up3
mix get_booster up.notes up.sweep

# coin_pickup: the classic two-note ding.
note pick1 0.07 987.77
note pick2 0.3 1318.5
chain coin_pickup pick1 pick2

# hit: a dull thump of two car bodies.
synth hit.a 0.22 sine 110:45 -- fade q 0.002 0.22 0.18
synth hit.b 0.22 brownnoise -- vol 0.5 lowpass 900 fade q 0.001 0.22 0.2 vol 0.6
mix hit hit.a hit.b

# hit_gloves: a punch: a sharp smack and a springy wobble.
synth glove.a 0.35 pinknoise -- vol 0.5 lowpass 2500 fade q 0.001 0.35 0.3 vol 0.8
synth glove.b 0.35 sine 240:90 -- tremolo 24 50 fade q 0.002 0.35 0.25
mix hit_gloves glove.a glove.b

# jump: a springy upward boing.
synth jump.a 0.28 sine 180:620 -- tremolo 30 30 fade q 0.005 0.28 0.12
synth jump.b 0.28 triangle 90:310 -- fade q 0.005 0.28 0.12 vol 0.4
mix jump jump.a jump.b

# shock_wave: a deep boom rolling outwards.
synth shock.a 0.8 sine 90:30 -- fade q 0.005 0.8 0.6
synth shock.b 0.8 brownnoise -- vol 0.5 lowpass 400 fade q 0.01 0.8 0.7 vol 0.8
synth shock.c 0.8 whitenoise -- vol 0.5 sinc 300-3000 fade q 0.002 0.8 0.75 vol 0.15
mix shock_wave shock.a shock.b shock.c

# rocket_launch: a hissing whoosh that climbs away.
synth launch.a 0.7 whitenoise -- vol 0.5 sinc 800-6000 fade q 0.05 0.7 0.4 vol 0.7
synth launch.b 0.7 sawtooth 120:520 -- vol 0.25 lowpass 1500 fade q 0.02 0.7 0.5
mix rocket_launch launch.a launch.b

# rocket_explosion: a crack followed by a rumbling boom.
synth boom.a 1.2 brownnoise -- vol 0.5 lowpass 600 fade q 0.002 1.2 1.1
synth boom.b 1.2 whitenoise -- fade q 0.001 1.2 1.15 vol 0.4 lowpass 3000
synth boom.c 1.2 sine 70:25 -- fade q 0.002 1.2 0.9 vol 0.7
mix rocket_explosion boom.a boom.b boom.c

# Results ------------------------------------------------------------------------------------------
# win_screen: a bright major fanfare.
note fan0 0.14 523.25
note fan1 0.14 659.25
note fan2 0.14 783.99
note fan3 0.8 1046.5
synth fan.pad 1.22 sawtooth 523.25 -- lowpass 1400 fade q 0.3 1.22 0.6 vol 0.15
join fan.notes fan0 fan1 fan2 fan3
mix win_screen fan.notes fan.pad

# lose_screen: a drooping three-note phrase.
synth sad0 0.3 triangle 392 -- fade q 0.01 0.3 0.05
synth sad1 0.3 triangle 370 -- fade q 0.01 0.3 0.05
synth sad2 0.9 triangle 349:300 -- tremolo 5 40 fade q 0.01 0.9 0.6
chain lose_screen sad0 sad1 sad2

# drawn: two calm even notes, neither triumph nor defeat.
note draw0 0.3 659.25
note draw1 0.55 587.33
chain drawn draw0 draw1

# Win voices: short spoken cheers, pitched up a little and brightened.
voice() {
  local name="$1" text="$2" pitch="$3"
  espeak-ng -v en-us+m3 -s 150 -p "$pitch" -a 100 -w "$work/$name.raw.wav" "$text"
  sox -q "$work/$name.raw.wav" "${FORMAT[@]}" "$out/$name.wav" vol 0.5 highpass 120 treble 4 reverb 15 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse norm -1
}
voice win_awesome "Awesome!" 60
voice win_you_win "You win!" 65
voice win_unstoppable "Unstoppable!" 55
voice win_champion "Champion!" 60

# Engine loop --------------------------------------------------------------------------------------
# A seamless hum: every partial makes a whole number of cycles in one second, so the loop point has
# no seam; three seconds are filtered and the middle second is kept so the filters have settled.
synth eng.a 3 sawtooth 55 -- vol 0.5 lowpass 700
synth eng.b 3 square 110 -- vol 0.35 lowpass 500
synth eng.c 3 sine 27 -- vol 0.6
sox -q -m "$work/eng.a.wav" "$work/eng.b.wav" "$work/eng.c.wav" "$work/eng.mix.wav" tremolo 20 35
sox -q "$work/eng.mix.wav" "${FORMAT[@]}" "$out/engine.wav" trim "${RATE}s" "${RATE}s" norm -3

du -sh "$out"
