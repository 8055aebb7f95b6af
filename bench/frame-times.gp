# Frame times of a ten-second run at 60 frames per second with a shake at one second, one panel
# for each module (the first column of the data):
# gnuplot -e "data='frame-times.tsv'; output='frame-times.png'" frame-times.gp
set terminal pngcairo size 1400,1200 font "DejaVu Sans,11"
set output output
set datafile separator "\t"
set xlabel "seconds of the run (60 frames per second, shake at 1 s)"
set ylabel "milliseconds"
set key top right horizontal maxrows 2 opaque
set offsets 0, 0, graph 0.2, 0
set grid ytics
set xrange [0:10]
set yrange [0:*]
set arrow from 1, graph 0 to 1, graph 1 nohead dashtype 2 linecolor rgb "#888888"
set label "shake" at 1.05, graph 0.04
budget = 1000.0 / 60.0
set multiplot layout 2, 1
do for [module in "ffgl15 ffgl2"] {
  title = module eq "ffgl15" ? "FFGL 1.5 module, compatibility context" : "FFGL 2 module, OpenGL 4.1 core context"
  set title "Frostmirth, ".title.": time of each frame (glFinish included) beside the floor, llvmpipe" noenhanced
  plot budget with lines dashtype 3 linecolor rgb "#aa0000" title "16.7 ms (60 fps)", \
       data using 4:(strcol(1) eq module && strcol(2) eq "1920x1080" ? $6 : 1/0) every ::1 with lines linewidth 1.5 linecolor rgb "#1f5fa8" title "Frostmirth 1920x1080", \
       data using 4:(strcol(1) eq module && strcol(2) eq "1920x1080" ? $5 : 1/0) every ::1 with lines linecolor rgb "#8fb3de" title "floor 1920x1080", \
       data using 4:(strcol(1) eq module && strcol(2) eq "1280x720" ? $6 : 1/0) every ::1 with lines linewidth 1.5 linecolor rgb "#2a8a3a" title "Frostmirth 1280x720", \
       data using 4:(strcol(1) eq module && strcol(2) eq "1280x720" ? $5 : 1/0) every ::1 with lines linecolor rgb "#9ed3a5" title "floor 1280x720"
}
unset multiplot
