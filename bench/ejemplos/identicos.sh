#!/bin/bash
# The output files of every example and test fixture, headless with the clock fixed, from one build:
#   bench/ejemplos/identicos.sh BUILD_DIR OUT_DIR
# Run it at two commits (each with its own release build) and compare the two folders with
# `diff -r`: a change that keeps every result writes the same bytes. Each example runs the
# commands a user gives it (the analysis, the design run of the design examples, the picture of
# the frame); its standard output and error and its exit status are kept beside its files.
set -u
build=$(realpath "${1:?uso: identicos.sh BUILD_DIR OUT_DIR}")
out=${2:?uso: identicos.sh BUILD_DIR OUT_DIR}
fuente=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$out"; mkdir -p "$out"; out=$(realpath "$out")
# The tool links what the build's program links.
libs=$(cd "$build" && ninja -t commands korvane | grep -E -- "-o korvane " | sed 's/^.*-o korvane //; s/&& :$//')
ventanas=; grep -q "KORVANE_VENTANAS:BOOL=OFF" "$build/CMakeCache.txt" || ventanas=-DKORVANE_VENTANAS
(cd "$build" && g++ -O2 $ventanas -I"$fuente/src" -finput-charset=UTF-8 -fexec-charset=CP1252 -std=c++20 \
   "$fuente/bench/ejemplos/graba.cpp" -o "$out/.graba" $libs) || exit 2
# The installation root: the catalogues and the resources of the sources; the results and
# images folders it gets are kept with each example.
raiz=$(mktemp -d); trap 'rm -rf "$raiz"' EXIT
ln -s "$fuente/catalogues/Materiales" "$fuente/catalogues/Perfiles" "$raiz/"
ln -s "$fuente/resources" "$raiz/recursos"
# One model run in its own folder D with the commands ORDENES; the files beside the model that
# it reads (a catalogue of its own, an included file) are copied with it and removed after.
corre() {
  local m=$1 d=$2 ordenes=$3 b; b=$(basename "$m" .kvz)
  mkdir -p "$d/conf"; cp -r "$(dirname "$m")"/. "$d/"
  local copias; copias=$(ls -A "$(dirname "$m")")
  (cd "$d" && printf "$ordenes" | XDG_CONFIG_HOME="$d/conf" KORVANE_RAIZ="$raiz" KORVANE_KIT=headless \
     LP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 timeout 300 "$out/.graba" "$b.kvz" > salida.txt 2> errores.txt
   echo $? > estado.txt)
  rm -rf "$d/conf"; (cd "$d" && echo "$copias" | while read -r c; do rm -rf "./$c"; done)
  for x in "$raiz"/*; do [ -L "$x" ] || mv "$x" "$d/raiz_$(basename "$x")"; done
}
for m in "$fuente"/examples/*.kvz; do
  b=$(basename "$m" .kvz)
  case $b in
    celosia10|celosia_dimensionado|celosia10_tubos) ordenes="40120\n40118\n";;
    celosia_ag) ordenes="40120\n40121\n";;
    portico) ordenes="40505\nportico.png\n40120\n";;
    *) ordenes="40120\n";;
  esac
  corre "$m" "$out/$b" "$ordenes"
  corre "$m" "$out/$b.carga" ""
done
# The test fixtures: each is analysed and then designed (the genetic ones by the genetic
# algorithm); a fixture that cannot be analysed or designed keeps its messages and status. Each
# example and fixture is also loaded alone (its folder NAME.carga), so that the listing of its
# data, which the analysis writes over, is compared too.
for m in "$fuente"/tests/data/*/*.kvz; do
  carpeta=$(basename "$(dirname "$m")")
  case $carpeta in
    genetic) ordenes="40120\n40121\n";;
    *) ordenes="40120\n40118\n";;
  esac
  corre "$m" "$out/datos_${carpeta}_$(basename "$m" .kvz)" "$ordenes"
  corre "$m" "$out/datos_${carpeta}_$(basename "$m" .kvz).carga" ""
done
rm -f "$out/.graba"
