#!/bin/sh
# Makes the installed icons from the one 32 × 32 design (ui/resources/lumetta.xpm):
# PNGs of 32, 64, 128 and 256 pixels, each design pixel a solid square, and a
# scalable SVG with one rectangle per run of equal pixels in a row. The
# results are kept in ui/resources/icons/; run this after changing the design.
#   tools/make-icons.sh
set -eu
cd "$(dirname "$0")/.."
xpm=ui/resources/lumetta.xpm
out=ui/resources/icons
mkdir -p "$out"
for size in 32 64 128 256; do
  convert "$xpm" -filter point -resize "${size}x${size}" -strip "PNG32:$out/lumetta-$size.png"
done
awk '
  # The XPM is C: every quoted string is a line of it.
  match($0, /"[^"]*"/) {
    s = substr($0, RSTART + 1, RLENGTH - 2)
    if (!header) { split(s, h, " "); w = h[1]; hgt = h[2]; ncol = h[3]; header = 1; next }
    if (ncol > 0) { key = substr(s, 1, 1); split(substr(s, 2), c, " "); colour[key] = c[2]; ncol--; next }
    rows[nrows++] = s
  }
  END {
    printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n", w, hgt, w, hgt
    printf "<title>Lumetta</title>\n"
    for (y = 0; y < nrows; y++) {
      row = rows[y]
      for (x = 0; x < w; ) {
        k = substr(row, x + 1, 1); run = 1
        while (x + run < w && substr(row, x + run + 1, 1) == k) run++
        if (colour[k] != "None") printf "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", x, y, run, colour[k]
        x += run
      }
    }
    printf "</svg>\n"
  }' "$xpm" > "$out/lumetta.svg"
echo "wrote $out"
