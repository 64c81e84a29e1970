#!/usr/bin/env bash
# Builds the music loops of the game into data/music: compose.py writes each piece as MIDI, FluidSynth
# plays it with the General MIDI soundfont, sox cuts one seamless pass and oggenc stores it as Ogg Vorbis.
# Needs python3, fluidsynth, fluid-soundfont-gm, sox and vorbis-tools.
#   tools/music/generate.sh [output folder]     (default: <repository>/data/music)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../data/music}"
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
for tool in python3 fluidsynth sox oggenc; do
  command -v "$tool" >/dev/null ||
    { echo "generate.sh: $tool is missing (apt-get install fluidsynth fluid-soundfont-gm sox vorbis-tools)" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "generate.sh: $soundfont is missing (apt-get install fluid-soundfont-gm)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The pieces play the loop twice; the cut keeps the second pass, whose start already rings with the
# first pass's last notes and reverb, exactly as it will when the loop comes round again.
python3 "$here/compose.py" "$work" | while read -r name frames; do
  fluidsynth -ni -q -r 44100 -g 0.5 -O s16 -F "$work/$name.wav" "$soundfont" "$work/$name.mid"
  # Peak at -3 dBFS in the file: the mix sets the music's level with its gain, well under that.
  sox -q "$work/$name.wav" -b 16 "$work/$name.loop.wav" trim "${frames}s" "${frames}s" norm -3
  # Quality 0 (about 64 kbit/s) is plenty under the effects and keeps each loop small.
  oggenc -Q -q 0 --serial 1 -o "$out/$name.ogg" "$work/$name.loop.wav"
  printf '%-8s %s frames, %s bytes\n' "$name" "$frames" "$(stat -c %s "$out/$name.ogg")"
done
