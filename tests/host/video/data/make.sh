#!/bin/sh
# Remakes the fixture with the ffmpeg program: 64 x 32, ten frames in one second, with a tone. The top half is red for
# half a second and then green; the bottom half is blue.
cd "$(dirname "$0")" || exit 1
ffmpeg -v error -y -f lavfi -i color=blue:s=64x32:r=10:d=1 -f lavfi -i sine=440:r=8000:d=1 \
    -vf "drawbox=h=16:c=red:t=fill,drawbox=h=16:c=lime:t=fill:enable='gte(t,0.5)'" \
    -pix_fmt yuv420p -bitexact -movflags +faststart colors.mp4
