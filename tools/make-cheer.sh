#!/usr/bin/env bash
# Writes resources/sounds/yea.wav, the cheer for a perfect drill: a handful of speech-synthesiser
# voices shouting "yay" and "hooray" a moment apart, over a crowd clapping, made from noise.
# About 1.7 seconds, 44.1 kHz mono 16-bit PCM, peak at -1 dBFS.
#
# Needs espeak-ng and sox (the "# sound" lines of tools/debian-packages.txt). sox runs in its
# repeatable mode and the clapping uses a fixed seed, so the same tools give the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/resources/sounds/yea.wav
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make-cheer: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
length=1.7

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# voice NAME WORDS VARIANT PITCH SPEED DELAY_MS: one drawn-out shout, DELAY into the cheer.
voices=()
voice() {
  local file=$work/$1.wav
  espeak-ng -v "$3" -p "$4" -s "$5" -a 180 -w "$work/$1-raw.wav" "$2"
  # Drop the synthesiser's leading silence, then place the shout at its moment in the crowd.
  sox -R "$work/$1-raw.wav" -r "$rate" "$file" silence 1 0.01 1% pad "$(seconds "$6")" gain -n -3
  voices+=("$file")
}
voice a "Yaaay!" en-us+f3 85 95 0
voice b "Yaaay!" en-us+m3 60 90 60
voice c "Hooray!" en+f4 95 120 140
voice d "Yaaay!" en-us+m7 45 85 220
voice e "Yaaay!" en+f2 99 100 330
voice f "Hooray!" en-us+m1 55 110 450
# (Padding first, then cutting in a second pass, so every part is exactly as long as the cheer.)
sox -R -m "${voices[@]}" "$work/voices-long.wav" pad 0 "$length"
sox -R "$work/voices-long.wav" "$work/voices.wav" trim 0 "$length"

# Clapping: one clap is a few milliseconds of noise in the band where hand claps sit, dying away
# at once. Seven people clap about five times a second each, each in their own time, a little unevenly, some claps louder
# than others.
sox -R -n -r "$rate" -c 1 "$work/clap.wav" synth 0.04 whitenoise sinc 700-5500 fade q 0.001 0.04 0.036
RANDOM=2718
claps=()
for person in 1 2 3 4 5 6 7; do
  at=$((RANDOM % 200))
  while [ "$at" -lt 1500 ]; do
    file=$work/clap-$person-$at.wav
    sox -R "$work/clap.wav" "$file" pad "$(seconds "$at")" gain "-$((RANDOM % 7))"
    claps+=("$file")
    at=$((at + 160 + RANDOM % 80))
  done
done
sox -R -m "${claps[@]}" "$work/claps-long.wav" pad 0 "$length"
sox -R "$work/claps-long.wav" "$work/claps.wav" trim 0 "$length" fade q 0.05 "$length" 0.8 gain -n -8

sox -R -m -v 1 "$work/voices.wav" -v 0.7 "$work/claps.wav" -b 16 "$work/mix.wav" fade q 0 "$length" 0.35 norm -1
sox -R "$work/mix.wav" -r "$rate" -c 1 -b 16 -e signed-integer "$out"
echo "make-cheer: ${out#"$root"/}: $(sox --i -D "$out") s"
