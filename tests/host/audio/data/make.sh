#!/bin/sh
# Remakes the fixtures with the ffmpeg program: one second of 440 Hz in each format.
cd "$(dirname "$0")" || exit 1
for format in wav ogg mp3; do
    ffmpeg -v error -y -f lavfi -i sine=440:r=8000:d=1 -bitexact tone.$format
done
