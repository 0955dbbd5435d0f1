#!/usr/bin/env bash
# Makes a Windows icon file from a text pixel map (packaging/windows/icon.txt
# describes the format): one 16-colour picture in the icon for each square
# picture in the map, in the map's order.
#   bash cmake/text_to_ico.sh icon.txt corvane.ico
# Bash and nothing else, since CMake cannot write a NUL byte: the build
# needs no tool beyond what it has already.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: text_to_ico.sh MAP ICO" >&2; exit 2; }
map=$1 ico=$2

# The sixteen text colours in the order of the hex digits, as the VGA
# palette has them.
palette=(000000 0000aa 00aa00 00aaaa aa0000 aa00aa aa5500 aaaaaa
         555555 5555ff 55ff55 55ffff ff5555 ff55ff ffff55 ffffff)

fail() { echo "text_to_ico.sh: $map: $*" >&2; exit 1; }

# The pictures, each as its rows joined by spaces.
pictures=() rows=() number=0
end_picture() {
  [ ${#rows[@]} -eq 0 ] && return
  local row
  for row in "${rows[@]}"; do
    [ ${#row} -eq ${#rows[@]} ] || fail "picture $((${#pictures[@]} + 1)) is not square (${#rows[@]} rows, a row of ${#row})"
  done
  [ ${#rows[@]} -le 255 ] || fail "picture $((${#pictures[@]} + 1)) is wider than 255 pixels"
  pictures+=("${rows[*]}")
  rows=()
}
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  case $line in
    '#'*) ;;
    '') end_picture ;;
    *[!0-9a-f.]*) fail "line $number: a pixel is a hex digit or \".\"" ;;
    *) rows+=("$line") ;;
  esac
done <"$map"
end_picture
[ ${#pictures[@]} -gt 0 ] || fail "holds no picture"

# The file as printf escapes, every number little-endian.
out= byte=
u8() { printf -v byte '\\x%02x' $(($1 & 255)); out+=$byte; }
u16() { u8 "$1"; u8 $(($1 >> 8)); }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16)); }

# Each picture: a bitmap header, the palette, the colour indices and then
# the transparency mask (1 a transparent pixel), each row padded to four
# bytes and the bottom row first.
picture_size() {
  local n=$1
  echo $((40 + 64 + (n / 2 + n % 2 + 3) / 4 * 4 * n + (n + 31) / 32 * 4 * n))
}

# The directory: its head, then one entry for each picture.
u16 0; u16 1; u16 ${#pictures[@]}
offset=$((6 + 16 * ${#pictures[@]}))
for picture in "${pictures[@]}"; do
  read -ra lines <<<"$picture"
  n=${#lines[@]} size=$(picture_size ${#lines[@]})
  # Width, height, 16 colours, reserved, one plane, 4 bits a pixel.
  u8 "$n"; u8 "$n"; u8 16; u8 0; u16 1; u16 4; u32 "$size"; u32 "$offset"
  offset=$((offset + size))
done

for picture in "${pictures[@]}"; do
  read -ra lines <<<"$picture"
  n=${#lines[@]}
  # The height counts the colours and the mask, one above the other.
  u32 40; u32 "$n"; u32 $((2 * n)); u16 1; u16 4; u32 0
  u32 $(($(picture_size "$n") - 104)); u32 0; u32 0; u32 16; u32 0
  for colour in "${palette[@]}"; do
    u8 $((16#${colour:4:2})); u8 $((16#${colour:2:2})); u8 $((16#${colour:0:2})); u8 0
  done
  for ((y = n - 1; y >= 0; y--)); do
    row=${lines[y]//./0} bytes=0
    for ((x = 0; x < n; x += 2)); do
      high=$((16#${row:x:1})) low=0
      [ $((x + 1)) -lt "$n" ] && low=$((16#${row:x+1:1}))
      u8 $((high << 4 | low)); bytes=$((bytes + 1))
    done
    while [ $((bytes % 4)) -ne 0 ]; do u8 0; bytes=$((bytes + 1)); done
  done
  for ((y = n - 1; y >= 0; y--)); do
    row=${lines[y]} bytes=0
    for ((x = 0; x < n; x += 8)); do
      bits=0
      for ((bit = 0; bit < 8; bit++)); do
        [ "${row:x+bit:1}" = . ] && bits=$((bits | 128 >> bit))
      done
      u8 "$bits"; bytes=$((bytes + 1))
    done
    while [ $((bytes % 4)) -ne 0 ]; do u8 0; bytes=$((bytes + 1)); done
  done
done

# Written whole under another name first, so that a failed run leaves no
# half icon for the build to take as made.
printf "$out" >"$ico.part"
mv "$ico.part" "$ico"
