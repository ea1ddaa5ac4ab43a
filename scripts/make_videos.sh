#!/usr/bin/env bash
# Generates the app's shipped videos from the app's own pictures: each a slow camera move across
# one painted picture (no text in any frame: titles and subtitles come from the localization),
# with a soft rumble, small enough to keep in the repository, and next to each "<name>.mp4" a
# "<name>.json" with the metadata the engine's video player reads (length in seconds, frame count,
# frame rate, width, height).
# Needs Debian's ffmpeg (apt-get install -y ffmpeg) and python3. The outputs are committed, so the
# build never runs this; run it again (after scripts/make_images.py) only to change the videos.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/Content/Videos
pictures=content/Content/Galleries
mkdir -p "$out"

# make NAME SECONDS PICTURE MOVE
# MOVE: in (zoom towards the centre), out (from close to the whole), left or right (a pan, zoomed).
make() {
  local name=$1 seconds=$2 picture=$3 move=$4
  local frames=$((seconds * 15)) zoom x y
  case "$move" in
    in) zoom="1+0.25*on/${frames}"; x="(iw-iw/zoom)/2"; y="(ih-ih/zoom)/2" ;;
    out) zoom="1.25-0.25*on/${frames}"; x="(iw-iw/zoom)/2"; y="(ih-ih/zoom)/2" ;;
    left) zoom="1.2"; x="(iw-iw/zoom)*(1-on/${frames})"; y="(ih-ih/zoom)/2" ;;
    right) zoom="1.2"; x="(iw-iw/zoom)*on/${frames}"; y="(ih-ih/zoom)/2" ;;
  esac
  # The 16:10 picture is cut to 16:9 and enlarged first, so the move is smooth at the small size.
  ffmpeg -v error -y \
    -loop 1 -framerate 15 -i "$pictures/$picture" \
    -f lavfi -i "anoisesrc=color=brown:amplitude=0.08:sample_rate=22050:duration=${seconds}:seed=7" \
    -filter_complex "[0:v]crop=iw:iw*9/16,scale=1280:720,zoompan=z='${zoom}':x='${x}':y='${y}':d=1:s=320x180:fps=15,format=yuv420p[v];[1:a]lowpass=f=400,afade=t=in:d=1,afade=t=out:st=$((seconds - 1)):d=1[a]" \
    -map "[v]" -map "[a]" -frames:v "$frames" -t "$seconds" \
    -c:v libx264 -preset veryslow -crf 30 -pix_fmt yuv420p -g 30 -threads 1 \
    -c:a aac -b:a 24k -ac 1 \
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
make friendship7_launch 10 105/friendship7_launch.png out
make gemini4_eva 10 107/gemini4_eva.png right
make a11_launch 12 201/a11_launch.png out
make a11_landing 12 204/a11_landing.png in
make perseverance_landing 12 123/perseverance_landing.png in
# Tutorial loops (no speech, so no subtitles).
make TUT_AR_1 6 TUT_ONBOARDING_1.png in
make TUT_AR_2 6 TUT_AR_3.png in
make TUT_MARS_EXPLORER_1 6 131/bg_131.png right
make TUT_MARS_EXPLORER_2 6 124/bg_124.png in
make TUT_MARS_EXPLORER_3 6 133/bg_133.png left
make TUT_ROVERS_1 6 134/bg_134.png right
make TUT_ROVERS_2 6 135/bg_135.png left
make TUT_LANDER_1 6 TUT_LANDER_2.png in
make TUT_LANDER_1_TIP 6 137/TUT_LANDER_1_TIP.png in
make TUT_ORBIT_1 6 TUT_ORBIT_2.png right
make TUT_ORBIT_1_TIP 6 138/TUT_ORBIT_1_TIP.png in
du -ch "$out"/*.mp4 | tail -1
