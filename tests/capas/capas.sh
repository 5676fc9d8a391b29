#!/bin/sh
# The layers of the program, checked on its sources (the folder src/ given as the argument):
#  a. the toolkit's, GL's and the image and font libraries' headers only in the platform's
#     window, GL, font and image folders;
#  b. no file of the engine includes a header of the windows and drawing library (the program's
#     entry point, which gives that library to the engine when it is built, is neither, and
#     enlaces_ventanas.cpp, which links it, is of it);
#  c. the frame sits above the engine: no file outside the frame, the windows' side and the
#     program's links (the files of src/ itself) includes a header of the frame; what the
#     subsystems ask of their host is declared in programa/;
#  d. the includes between the folders go one way, on the engine's side and on the windows'
#     side alike: they form no cycle (so the plots sit above the view, and the kit's window
#     backend above GL, fonts and images, which sit above GL).
# The rules to check may follow the folder (a b c d; all when none is given). Each broken rule
# is said with the lines that break it; the status is 1 then, else 0.
set -u
src=${1:?"uso: capas.sh CARPETA_SRC [a] [b] [c] [d]"}
shift
reglas=${*:-a b c d}
pide() { case " $reglas " in *" $1 "*) return 0;; esac; return 1; }
cd "$src" || exit 2
fallos=0
# The windows' side: its folders and the file of src/ that links it.
ventanas='^((view|plots|platform/(gl|fonts|images|kit/fltk))/|enlaces_ventanas\.cpp$)'

fuentes() { find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort; }

# a.
if pide a; then
toolkit='#[[:space:]]*include[[:space:]]*<((FL|GL|EGL|X11|KHR|freetype|fontconfig)/|(ft2build|png|jpeglib|gl2ps)\.h>)'
a=$(fuentes | grep -vE '^platform/(gl|fonts|images|kit/fltk)/' | xargs grep -HnE "$toolkit")
if [ -n "$a" ]; then
  echo "Cabeceras del toolkit fuera de la plataforma de ventanas:"; echo "$a"; fallos=1
fi

fi

# b.
if pide b; then
b=$(fuentes | grep -vE "$ventanas|^main\.cpp$" | xargs grep -HnE '#[[:space:]]*include[[:space:]]*"(view|plots|platform/(gl|fonts|images|kit/fltk))/')
if [ -n "$b" ]; then
  echo "El motor incluye cabeceras de la biblioteca de ventanas:"; echo "$b"; fallos=1
fi

fi

# c.
if pide c; then
c=$(fuentes | grep '/' | grep -vE "^frame/|$ventanas" | xargs grep -HnE '#[[:space:]]*include[[:space:]]*"frame/')
if [ -n "$c" ]; then
  echo "Cabeceras del marco fuera del marco, de las ventanas y de los enlaces del programa:"; echo "$c"; fallos=1
fi

fi

# d. A folder is a subsystem (src/NAME/, with its subfolders: the frame's dialogs are the
# frame's) or a folder of the platform, the kit's window backend (platform/kit/fltk) one of its
# own apart from the kit; the files of src/ itself (the program's links: the engine's, the
# windows' side's, the entry point) are one node above them all, so that a folder that included
# one of them would close a loop. The one pair left out, files and memory, is one layer: the
# store reports through the message routines, and these save and restore the store's named
# arrays; it is named in the output.
if pide d; then
nodo='{ n = split($0, p, "/"); if (n < 2) { print "(raiz)"; next }
        if (p[1] == "platform" && p[2] == "kit" && p[3] == "fltk" && n > 3) print "platform/kit/fltk";
        else if (p[1] == "platform") print "platform/" p[2]; else print p[1] }'
aristas=$(fuentes | while read -r f; do
  de=$(echo "$f" | awk "$nodo")
  [ -n "$de" ] || continue
  grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$f" | sed 's/.*"\(.*\)"/\1/' |
    awk "$nodo" | while read -r a; do [ "$a" != "$de" ] && echo "$de $a"; done
done | sort -u | grep -vxE 'memory files|files memory')
if ! echo "$aristas" | tsort > /dev/null 2> /tmp/capas_tsort.$$; then
  echo "Ciclos de inclusiones entre carpetas:"; cat /tmp/capas_tsort.$$; fallos=1
fi
echo "Fuera de la regla d: files <-> memory (una capa: el almacén avisa por los mensajes, que guardan y recuperan sus arreglos)."
rm -f /tmp/capas_tsort.$$
fi
exit $fallos
