# Frame times of a ten-second run at 60 frames per second with a shake at one second:
# gnuplot -e "data='frame-times.tsv'; output='frame-times.png'" frame-times.gp
set terminal pngcairo size 1400,700 font "DejaVu Sans,11"
set output output
set datafile separator "\t"
set title "Frostmirth: time of each FF\\_PROCESSOPENGL frame (glFinish included) beside the floor, llvmpipe"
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
plot budget with lines dashtype 3 linecolor rgb "#aa0000" title "16.7 ms (60 fps)", \
     data using 3:(strcol(1) eq "1920x1080" ? $5 : 1/0) every ::1 with lines linewidth 1.5 linecolor rgb "#1f5fa8" title "Frostmirth 1920x1080", \
     data using 3:(strcol(1) eq "1920x1080" ? $4 : 1/0) every ::1 with lines linecolor rgb "#8fb3de" title "floor 1920x1080", \
     data using 3:(strcol(1) eq "1280x720" ? $5 : 1/0) every ::1 with lines linewidth 1.5 linecolor rgb "#2a8a3a" title "Frostmirth 1280x720", \
     data using 3:(strcol(1) eq "1280x720" ? $4 : 1/0) every ::1 with lines linecolor rgb "#9ed3a5" title "floor 1280x720"
