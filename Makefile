# Korvane: make run | make test | make test-motor | make check | make bench | make deps | make install
PACKAGES := g++ cmake ninja-build libfltk1.3-dev libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri \
            libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev libjpeg62-turbo-dev \
            zlib1g-dev libgl2ps-dev libgtest-dev libbenchmark-dev xvfb xauth \
            libopenblas-dev liblapacke-dev libnlopt-dev clang libclang-rt-dev
# What the engine alone (the build without windows: cmake -DKORVANE_VENTANAS=OFF) needs.
PAQUETES_MOTOR := g++ cmake ninja-build libopenblas-dev libgtest-dev
# The benchmarks' yardsticks, run as separate programs beside the program (never linked into it).
PAQUETES_BANCO := calculix-ccx python3-scipy python3-numpy
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/celosia.kvz
EXAMPLES := examples/celosia.kvz examples/portico.kvz examples/placa.kvz

.PHONY: deps deps-banco run test test-release test-nucleos test-asan test-instalacion test-motor check bench fuzz \
        fuzz-build clean install

# The packages of a list that are missing, installed when run as root, else named.
define instala
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then echo "Dependencias instaladas."; \
	elif [ "$$(id -u)" = 0 ]; then \
	  export DEBIAN_FRONTEND=noninteractive; apt-get update -q && apt-get install -y -q $$missing; \
	else echo "Faltan paquetes; instálelos con:"; echo "  sudo apt-get install$$missing"; exit 1; fi
endef

deps:
	$(call instala,$(PACKAGES))

deps-banco: deps
	$(call instala,$(PAQUETES_BANCO))

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release

build/asan/build.ninja:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON

build/motor/build.ninja:
	cmake -S . -B build/motor -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_VENTANAS=OFF

# With a display: the program on EXAMPLE. Headless (KORVANE_KIT=headless or no display): every
# example is loaded and analysed in a copy under build/examples, and its listing named.
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target korvane
	@if [ "$$KORVANE_KIT" = headless ] || [ -z "$$DISPLAY" ]; then \
	  mkdir -p build/examples; \
	  for m in $(EXAMPLES); do \
	    cp $$m build/examples/; n=build/examples/$$(basename $$m); \
	    echo 40120 | KORVANE_KIT=headless ./build/release/korvane $$n || exit 1; \
	    echo "Listado de datos y resultados: $${n%.kvz}.rst"; \
	  done; \
	else ./build/release/korvane $(EXAMPLE); fi

# The tests run side by side: each draws off screen with the software renderer on one thread of
# its own, instead of one thread per core in every test (which only makes them wait for each other).
# Not in the sanitiser build: there the leak checker's stop of the threads at exit crashes while the
# renderer's single thread is going away.
TESTENV := LP_NUM_THREADS=1

# Every stage runs even when one before it fails, so that a red test does not hide what the
# sanitiser or the fuzzers find; the run fails at the end naming the stages that failed.
ETAPAS := test-release test-nucleos test-asan test-motor fuzz-build test-instalacion

test: deps build/release/build.ninja build/asan/build.ninja
	@fallidas=""; for e in $(ETAPAS); do \
	  echo "== Etapa $$e"; $(MAKE) --no-print-directory $$e || fallidas="$$fallidas $$e"; \
	done; \
	if [ -n "$$fallidas" ]; then echo "Etapas fallidas:$$fallidas"; exit 1; fi; \
	echo "Todas las etapas superadas: $(ETAPAS)"

test-release: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && $(TESTENV) ctest --output-on-failure -j $(JOBS)

# The last bits of a matrix product differ between OpenBLAS's kernels, and a user's processor
# picks its own: the release tests run again under kernels other than this machine's (each one
# the processor can run), so that a result that holds on one kernel only fails here.
NUCLEOS := Sandybridge Haswell Zen
test-nucleos: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@fallidos=""; for n in $(NUCLEOS); do \
	  case $$n in Sandybridge) marca=avx;; *) marca=avx2;; esac; \
	  if ! grep -qw $$marca /proc/cpuinfo; then echo "El procesador no ejecuta el núcleo $$n: no se prueba"; continue; fi; \
	  echo "== Pruebas con el núcleo $$n de OpenBLAS"; \
	  (cd build/release && OPENBLAS_CORETYPE=$$n $(TESTENV) ctest --output-on-failure -j $(JOBS)) || fallidos="$$fallidos $$n"; \
	done; \
	if [ -n "$$fallidos" ]; then echo "Pruebas fallidas con los núcleos:$$fallidos"; exit 1; fi

test-asan: build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The program installed into a prefix of its own, then run as a user runs it: on an example copied
# into another folder, its listing beside the model.
test-instalacion: build/release/build.ninja
	@set -e; prefijo=$$(mktemp -d); trabajo=$$(mktemp -d); \
	trap 'rm -rf "$$prefijo" "$$trabajo"' EXIT; \
	$(MAKE) --no-print-directory install PREFIX=$$prefijo; \
	cp $$prefijo/share/korvane/ejemplos/portico.kvz $$trabajo/; \
	cd $$trabajo; \
	echo 40120 | env -u KORVANE_RAIZ KORVANE_KIT=headless XDG_CONFIG_HOME=$$trabajo/conf \
	  XDG_DATA_HOME=$$trabajo/datos $$prefijo/bin/korvane portico.kvz > salida.txt 2> errores.txt \
	  || { cat errores.txt; echo "El programa instalado falló"; exit 1; }; \
	grep -q "D E S P L A Z A M I E N T O S" portico.rst || { echo "Falta el listado portico.rst"; exit 1; }; \
	echo "Instalado en $$prefijo y ejecutado en $$trabajo: portico.rst escrito, estado 0"

# The engine and the headless program without the windows and drawing library, with their tests:
# it builds with PAQUETES_MOTOR alone (the configuration looks for no toolkit, GL or image
# library, and a test checks that the engine's link line names none).
test-motor: build/motor/build.ninja
	cmake --build build/motor -j $(JOBS)
	cd build/motor && $(TESTENV) ctest --output-on-failure -j $(JOBS)

check: build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && $(TESTENV) ctest --output-on-failure -j $(JOBS)

bench: deps-banco
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_BENCH=ON -DKORVANE_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench_*; do [ -x $$b ] && $$b; done; true

# libFuzzer targets (clang): FUZZTIME seconds each, FUZZJOBS workers, corpora kept under build/fuzz.
# fuzz_lenguaje: the expression evaluator and the line reader. fuzz_modelo: a whole data file
# loaded, then analysed and listed, or, for a design problem, designed (40118: the automatic
# design, TEST, the discretisations, the optimum's sensitivities; 40121: the genetic algorithm;
# the harness cuts the iteration limits), or (after a line "!CATALOGO") a catalogue file. Its
# seeds: the example models, the test fixtures (structures, shape designs, CIM5, CIM2, VA10,
# genetic runs), the design files of fuzz/semillas_diseno (variable lists cut short, options
# out of range or that cannot go together, loads the checks cannot take, folding shapes) and
# the shipped catalogues. The leak checker skips what the software renderer and the dynamic
# linker keep for the life of the process (tests/lsan.supp); it scans the threads' storage,
# where the drawing keeps its buffers from one face to the next.
FUZZTIME ?= 600
FUZZJOBS ?= 2
# The bounded run of CI: seconds per target, after every seed of its folder has run once.
FUZZCI ?= 60
FUZZ_SEMILLAS := build/fuzz/semillas_modelo
FUZZENV := ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
           UBSAN_OPTIONS=print_stacktrace=1 LP_NUM_THREADS=1

# Both targets built from the tree and each run over its whole seed folder for FUZZCI seconds,
# as CI does; new inputs go to a corpus of the run's own, never into the seed folders.
fuzz-build:
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) --target fuzz_lenguaje fuzz_modelo
	rm -rf $(FUZZ_SEMILLAS) && mkdir -p $(FUZZ_SEMILLAS)
	cp examples/*.kvz fuzz/semillas_diseno/*.kvz $(FUZZ_SEMILLAS)/
	for f in tests/data/*/*.kvz; do cp $$f $(FUZZ_SEMILLAS)/$$(echo $$f | tr / _); done
	for f in catalogues/*/*; do printf '!CATALOGO\n' | cat - $$f > $(FUZZ_SEMILLAS)/catalogo_$$(basename $$f); done
	rm -rf build/fuzz/ci && mkdir -p build/fuzz/ci/lenguaje build/fuzz/ci/modelo
	$(FUZZENV) ./build/fuzz/fuzz_lenguaje -max_total_time=$(FUZZCI) -timeout=10 -artifact_prefix=build/fuzz/ \
	  -dict=fuzz/lenguaje.dict build/fuzz/ci/lenguaje fuzz/semillas
	$(FUZZENV) ./build/fuzz/fuzz_modelo -max_total_time=$(FUZZCI) -timeout=60 -rss_limit_mb=2048 \
	  -artifact_prefix=build/fuzz/modelo- -dict=fuzz/modelo.dict build/fuzz/ci/modelo $(FUZZ_SEMILLAS)

fuzz: fuzz-build
	mkdir -p build/fuzz/corpus build/fuzz/corpus_modelo
	$(FUZZENV) ./build/fuzz/fuzz_lenguaje -max_total_time=$(FUZZTIME) -timeout=10 -fork=$(FUZZJOBS) \
	  -artifact_prefix=build/fuzz/ -dict=fuzz/lenguaje.dict build/fuzz/corpus fuzz/semillas
	$(FUZZENV) ./build/fuzz/fuzz_modelo -max_total_time=$(FUZZTIME) -timeout=60 -rss_limit_mb=2048 \
	  -fork=$(FUZZJOBS) -artifact_prefix=build/fuzz/modelo- -dict=fuzz/modelo.dict \
	  build/fuzz/corpus_modelo $(FUZZ_SEMILLAS)

# bin/korvane and share/korvane (the catalogues, the resources with the help, the examples)
# under PREFIX.
PREFIX ?= /usr/local
install: build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target korvane
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
