#!/bin/sh
# The shared libraries a program of the engine needs (readelf's NEEDED entries, its direct
# dependencies): none of the toolkit's, X11's, GL's, EGL's or the font and image libraries'.
# The status is 1, naming them, when one is there; 2 when the program cannot be read.
set -u
programa=${1:?"uso: enlace_motor.sh PROGRAMA"}
necesarias=$(readelf -d "$programa" | grep NEEDED) || { echo "No se puede leer $programa"; exit 2; }
prohibidas='lib(fltk|X11|Xext|Xft|Xrender|Xfixes|Xcursor|Xinerama|GL|GLU|GLX|OpenGL|EGL|freetype|fontconfig|png|jpeg|gl2ps)[^a-z]'
malas=$(echo "$necesarias" | grep -E "$prohibidas")
if [ -n "$malas" ]; then
  echo "El motor enlaza bibliotecas de ventanas o dibujo:"; echo "$malas"; exit 1
fi
echo "$necesarias"
exit 0
