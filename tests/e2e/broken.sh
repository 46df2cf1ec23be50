# Shared by the broken-file tests: the ways a file of the game is broken, and a copy of the
# game's files with one of them broken. Needs $root (the repository root).

# missing, empty, cut to half its size, replaced by bytes of another format, a folder in its
# place, a picture whose header claims 60000 by 60000 pixels, padded far beyond any of our files
ways=(missing empty half other folder huge oversized)

# another format's bytes: a picture for a sound or a face, a sound for a picture
other_of() { case "$1" in *.png) echo "$root/sound_pr/bogy.ogg" ;; *) echo "$root/image_pr/title.png" ;; esac; }

# a PNG of 68 bytes with intact chunks whose header says 60000 by 60000: decoding it would need
# more than 13 GB
huge_png() {
  printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\xea\x60\x00\x00\xea\x60'
  printf '\x08\x06\x00\x00\x00\x80\xd2\x75\x42\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x00\x02'
  printf '\x00\x00\x05\x00\x01\x7a\x5e\xab\x3f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82'
}

# what the game's line must say besides the file's name, where the way of breaking decides it
reason_of() {
  case $2 in
    folder) echo "not a file" ;;
    oversized) echo "too large" ;;
    huge) case "$1" in *.png) echo "too large" ;; *) echo "" ;; esac ;;
    *) echo "" ;;
  esac
}

# break_copy DIR FILE WAY: a fresh copy of the game's files in DIR (hard links where it can: a
# broken file is always a new one) with FILE broken in WAY
break_copy() {
  local dir=$1 f="$1/$2"
  rm -rf "$dir"
  mkdir -p "$dir"
  cp -al "$root/image_pr" "$root/sound_pr" "$root/font" "$dir/" 2>/dev/null ||
    cp -r "$root/image_pr" "$root/sound_pr" "$root/font" "$dir/"
  rm "$f"
  case $3 in
    missing) ;;
    empty) : > "$f" ;;
    half) head -c $(( $(stat -c %s "$root/$2") / 2 )) "$root/$2" > "$f" ;;
    other) cp "$(other_of "$2")" "$f" ;;
    folder) mkdir "$f" ;;
    huge) huge_png > "$f" ;;
    oversized) cp "$root/$2" "$f" && truncate -s 1G "$f" ;; # sparse: no disk is spent
  esac
}
