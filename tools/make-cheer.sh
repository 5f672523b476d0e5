#!/usr/bin/env bash
# Writes resources/sounds/yea.wav, the cheer for a perfect drill: a few children shouting a long,
# rising "yaaay!" a moment apart, each with the breath of a shout about it, over a handful of
# children clapping. The cheer swells over its first second and dies away over the next one and a
# half, in a small room. About 2.6 seconds, 44.1 kHz stereo 16-bit PCM, peak at most -1 dBFS and
# its level near the drill's music as the program plays both.
#
# Needs espeak-ng and sox (the "# sound" lines of tools/debian-packages.txt). sox runs in its
# repeatable mode and the random parts use fixed seeds, so the same tools give the same bytes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$root/resources/sounds/yea.wav
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make-cheer: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
length=2.6
# The peak goes to -1 dBFS; the whole is then lowered by this much, to sit near the music.
level=-5

seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# voice NAME VARIANT SPEED DELAY_MS CENTS PAN: one child's drawn-out "yay", rising by CENTS over
# the vowel, with breath noise shaped like the shout, DELAY into the cheer, panned left (-) or
# right (+) by PAN percent.
voices=()
voice() {
  local name=$1 raw=$work/$1-raw.wav shout=$work/$1-shout.wav breath=$work/$1-breath.wav seconds_long
  espeak-ng -v "$2" -p 99 -s "$3" -a 120 -w "$raw" "yaaaaaaaaay"
  # A child's voice: the adult synthesiser a fifth higher, formants and all; the vowel slides
  # up as an excited shout does, with a quick wobble.
  sox -R "$raw" -r "$rate" "$shout" silence 1 0.01 1% reverse silence 1 0.01 1% reverse \
    gain -6 pitch 700 bend 0.08,"$5",0.7 tremolo 6 20 highpass 180
  seconds_long=$(sox --i -D "$shout")
  # The breath: noise through the voice's own formant band, following the shout's loudness.
  sox -R -n -r "$rate" -c 1 "$work/$name-noise.wav" synth "$seconds_long" pinknoise band 2200 1800 \
    fade q 0.05 "$seconds_long" 0.3 gain -n -16
  sox -R -m "$shout" "$work/$name-noise.wav" "$breath" gain -n -3
  local left right
  left=$(awk -v p="$6" 'BEGIN { printf "%.2f", (100 - p) / 200 }')
  right=$(awk -v p="$6" 'BEGIN { printf "%.2f", (100 + p) / 200 }')
  sox -R "$breath" -c 2 "$work/$name.wav" remix 1v"$left" 1v"$right" pad "$(seconds "$4")"
  voices+=("$work/$name.wav")
}
voice a en-us+f3 90 0 600 -30
voice b en+f4 100 120 700 40
voice c en-us+f2 85 260 550 -60
voice d en+f5 95 420 650 70
voice e en-us+f1 90 600 600 10
# (Padding first, then cutting in a second pass, so every part is exactly as long as the cheer.)
sox -R -m "${voices[@]}" "$work/voices-long.wav" pad 0 "$length"
sox -R "$work/voices-long.wav" "$work/voices.wav" trim 0 "$length"

# Clapping: a clap is a sharp crack of noise, bright up to 12 kHz, gone within 30 ms, with the
# flutter of the two hands meeting. Five children clap about three times a second each, each in
# their own time and place, a little unevenly, some claps louder than others.
sox -R -n -r "$rate" -c 1 "$work/crack.wav" synth 0.03 whitenoise highpass 900 lowpass 11000 lowpass 12000 \
  fade p 0.0005 0.03 0.028
sox -R "$work/crack.wav" "$work/clap.wav" echo 0.8 0.6 6 0.4 11 0.2 gain -n -1
RANDOM=2718
claps=()
for child in 1 2 3 4 5; do
  at=$((120 + RANDOM % 250))
  pan=$((RANDOM % 161 - 80))
  left=$(awk -v p="$pan" 'BEGIN { printf "%.2f", (100 - p) / 200 }')
  right=$(awk -v p="$pan" 'BEGIN { printf "%.2f", (100 + p) / 200 }')
  while [ "$at" -lt 2100 ]; do
    file=$work/clap-$child-$at.wav
    sox -R "$work/clap.wav" -c 2 "$file" remix 1v"$left" 1v"$right" pad "$(seconds "$at")" gain "-$((RANDOM % 8))"
    claps+=("$file")
    at=$((at + 280 + RANDOM % 90))
  done
done
sox -R -m "${claps[@]}" "$work/claps-long.wav" pad 0 "$length"
sox -R "$work/claps-long.wav" "$work/claps.wav" trim 0 "$length" gain -n -6

# The swell over the first second and the long fall after it, then a small room around it all.
sox -R -m -v 1 "$work/voices.wav" -v 0.45 "$work/claps.wav" "$work/mix.wav" \
  fade h 0.9 "$length" 1.6 reverb 25 50 40 100 0 0 norm -1
sox -R "$work/mix.wav" -r "$rate" -c 2 -b 16 -e signed-integer "$out" gain "$level"
echo "make-cheer: ${out#"$root"/}: $(sox --i -D "$out") s, peak $(sox "$out" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }') dBFS"
