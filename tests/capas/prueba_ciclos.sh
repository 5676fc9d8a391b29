#!/bin/sh
# Rules c and d of capas.sh on small trees of sources: a loop of includes between two folders
# fails and names both; the same two folders one way, and the declared pair files <-> memory,
# pass; a folder that includes a file of src/ itself closes a loop with the program's links;
# the frame's dialogs are the frame's, so a subsystem they show cannot include the frame; a
# subsystem that includes a header of the frame breaks rule c, the frame's own files and the
# program's links do not; the windows' side is checked as the engine is (a view that includes
# the plots, which include the view, is a loop), the kit's window backend apart from the kit.
set -u
capas=${1:?"uso: prueba_ciclos.sh CAPAS_SH"}
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
fallos=0
arbol() {  # arbol NOMBRE "carpeta/archivo:incluido" ...
  raiz=$dir/$1; shift
  for par in "$@"; do
    f=${par%%:*}; i=${par#*:}
    mkdir -p "$raiz/$(dirname "$f")"
    [ -n "$i" ] && echo "#include \"$i\"" >> "$raiz/$f" || touch "$raiz/$f"
  done
  echo "$raiz"
}
espera() {  # espera ESTADO ARBOL [texto que la salida nombra]; la regla en REGLA (d)
  salida=$(sh "$capas" "$2" "${REGLA:-d}"); estado=$?
  if [ "$estado" != "$1" ]; then echo "$2: estado $estado, se esperaba $1"; echo "$salida"; fallos=1; fi
  if [ $# -ge 3 ] && ! echo "$salida" | grep -q "$3"; then echo "$2: la salida no nombra $3"; echo "$salida"; fallos=1; fi
}
ciclo=$(arbol ciclo "input/a.cpp:info/info.h" "info/info.h:" "info/b.cpp:input/input.h" "input/input.h:")
espera 1 "$ciclo" "input"
espera 1 "$ciclo" "info"
recto=$(arbol recto "input/a.cpp:info/info.h" "info/info.h:" "input/input.h:")
espera 0 "$recto"
declarado=$(arbol declarado "memory/a.cpp:files/files.h" "files/files.h:" "files/b.cpp:memory/memory.h" "memory/memory.h:")
espera 0 "$declarado" "files <-> memory"
raiz=$(arbol raiz "enlaces.cpp:info/info.h" "info/info.h:" "enlaces.h:" "info/c.cpp:enlaces.h")
espera 1 "$raiz" "raiz"
dialogos=$(arbol dialogos "frame/dialogs/d.cpp:info/info.h" "info/info.h:" "frame/frame.h:" \
  "info/b.cpp:frame/frame.h")
espera 1 "$dialogos" "frame"
REGLA=c espera 1 "$dialogos" "info/b.cpp:1:"
marco=$(arbol marco "frame/a.cpp:frame/frame.h" "frame/dialogs/d.cpp:frame/frame.h" "frame/frame.h:" \
  "main.cpp:frame/frame.h" "info/b.cpp:programa/programa.h" "programa/programa.h:")
REGLA=c espera 0 "$marco"
ventanas=$(arbol ventanas "view/r.cpp:plots/plots.h" "plots/plots.h:" "plots/a.cpp:view/view.h" "view/view.h:")
espera 1 "$ventanas" "plots"
plataforma=$(arbol plataforma "platform/gl/c.cpp:platform/kit/kit.h" "platform/kit/kit.h:" \
  "platform/kit/fltk/v.cpp:platform/gl/gl.h" "platform/gl/gl.h:" "platform/fonts/g.cpp:platform/gl/gl.h")
espera 0 "$plataforma"
exit $fallos
