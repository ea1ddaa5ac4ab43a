#!/usr/bin/env bash
# Generates the app's shipped videos: short titled test pictures with a tone, small enough to keep
# in the repository, and next to each "<name>.mp4" a "<name>.json" with the metadata the engine's
# video player reads (length in seconds, frame count, frame rate, width, height).
# Needs Debian's ffmpeg (apt-get install -y ffmpeg) and python3. The outputs are committed, so the
# build never runs this; run it again only to change the videos.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/Content/Videos
mkdir -p "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# make NAME SECONDS PATTERN TONE_HZ TITLE
make() {
  local name=$1 seconds=$2 pattern=$3 tone=$4 title=$5
  local source
  case "$pattern" in
    bars) source="smptebars=size=320x180:rate=15" ;;
    gradient) source="gradients=size=320x180:rate=15:speed=0.02:seed=${tone}" ;;
    pattern) source="testsrc2=size=320x180:rate=15" ;;
  esac
  ffmpeg -v error -y \
    -f lavfi -i "${source}:duration=${seconds}" \
    -f lavfi -i "sine=frequency=${tone}:sample_rate=22050:duration=${seconds}" \
    -vf "drawbox=y=ih-44:w=iw:h=44:color=black@0.6:t=fill,drawtext=fontfile=${font}:text='${title}':fontcolor=white:fontsize=18:x=(w-tw)/2:y=h-36,drawtext=fontfile=${font}:text='%{pts\:hms}':fontcolor=white:fontsize=12:x=6:y=6" \
    -c:v libx264 -preset veryslow -crf 34 -pix_fmt yuv420p -g 30 -threads 1 \
    -c:a aac -b:a 24k -ac 1 -shortest \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -movflags +faststart \
    "$out/$name.mp4"
  ffprobe -v error -select_streams v:0 -count_frames \
    -show_entries stream=width,height,r_frame_rate,nb_read_frames,duration -of json "$out/$name.mp4" |
    python3 -c '
import json, sys
s = json.load(sys.stdin)["streams"][0]
num, den = (int(x) for x in s["r_frame_rate"].split("/"))
meta = {"length": round(float(s["duration"]), 6), "frameCount": int(s["nb_read_frames"]),
        "frameRate": num / den, "width": s["width"], "height": s["height"]}
json.dump(meta, sys.stdout, indent=2)
print()' > "$out/$name.json"
}

# Page videos (they have subtitles in Localization/Subtitles/).
make friendship7_launch 10 bars 440 "Friendship 7 launch"
make gemini4_eva 10 gradient 330 "Gemini 4 spacewalk"
make a11_launch 12 bars 392 "Apollo 11 launch"
make a11_landing 12 gradient 262 "Apollo 11 landing"
make perseverance_landing 12 pattern 494 "Perseverance landing"
# Tutorial loops (no speech, so no subtitles).
make TUT_AR_1 6 pattern 523 "Point at the floor"
make TUT_AR_2 6 gradient 587 "Tap to place"
make TUT_MARS_EXPLORER_1 6 gradient 659 "Drive the rover"
make TUT_MARS_EXPLORER_2 6 bars 698 "Fly the helicopter"
make TUT_MARS_EXPLORER_3 6 pattern 784 "Reach the science spots"
make TUT_ROVERS_1 6 bars 880 "Choose a rover"
make TUT_ROVERS_2 6 gradient 988 "Look around"
make TUT_LANDER_1 6 gradient 554 "Brake the fall"
make TUT_LANDER_1_TIP 6 pattern 622 "Short bursts"
make TUT_ORBIT_1 6 bars 740 "Burn towards the Moon"
make TUT_ORBIT_1_TIP 6 gradient 831 "Time the burn"
du -ch "$out"/*.mp4 | tail -1
