# The two commands of the README. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run run-practice check test build build-sanitized deps deps-run deps-package package fuzz

# `make run` builds only the program it starts, and installs only what
# building and running need. A fresh build folder leaves out the tests and
# benchmarks, whose libraries `make test` brings; once they are configured
# (by `make test`) they stay, so the two commands share one build.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DTAMVEL_TESTS=OFF -DTAMVEL_BENCH=OFF)
# $(call build-program,TARGET) configures and builds TARGET and what it links.
build-program = $(CONFIGURE) && cmake --build $(BUILD) -j $(JOBS) --target $(1)

run: deps-run
	$(call build-program,Tamvel01)
	./$(BUILD)/app/Tamvel01

# The companion program, tamvel-practice.
run-practice: deps-run
	$(call build-program,tamvel-practice)
	./$(BUILD)/practice/tamvel-practice

# The Debian package, built from the programs alone: $(BUILD)/tamvel01_*.deb.
package: deps-package
	$(call build-program,programs)
	cd $(BUILD) && cpack -G DEB

# The whole suite twice: as shipped, then built with ASan and UBSan.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A quick run while working: one normal build and the suite once. `make test`
# is the whole thing, as CI runs it.
check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test: build build-sanitized
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	# AddressSanitizer's frames are several times larger than the shipped
	# program's, so the deepest formulas a pupil may type need a larger stack there.
	cd $(BUILD)-asan && ulimit -s 65536 && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMVEL_TESTS=ON -DTAMVEL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

build-sanitized: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
		-DTAMVEL_SANITIZE=ON -DTAMVEL_BENCH=OFF
	cmake --build $(BUILD)-asan -j $(JOBS)

deps:
	./scripts/install-deps test

deps-run:
	./scripts/install-deps run

deps-package:
	./scripts/install-deps package

# Every fuzz target under libFuzzer, one after another, each for at most
# FUZZ_SECONDS (a quick look by default; FUZZ_SECONDS=600 for a real run),
# starting from the committed corpus in fuzz/corpus/<target>; new inputs
# gather in build-fuzz/corpus/<target>. FUZZ_TARGETS picks some of them.
# The first finding stops the run and names the file that reproduces it.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?=
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTAMVEL_FUZZ=ON -DTAMVEL_TESTS=OFF -DTAMVEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	@for t in $(or $(FUZZ_TARGETS),$$(cat build-fuzz/fuzz/targets.txt)); do \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
		rm -rf build-fuzz/findings/$$t && mkdir -p build-fuzz/corpus/$$t build-fuzz/findings/$$t && \
		./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
			-artifact_prefix=build-fuzz/findings/$$t/ build-fuzz/corpus/$$t fuzz/corpus/$$t; \
		status=$$?; \
		for f in build-fuzz/findings/$$t/*; do \
			[ -e "$$f" ] && echo "fuzz_$$t found a fault; reproduce it with ./build-fuzz/fuzz/fuzz_$$t $$f" && exit 1; \
		done; \
		[ $$status -eq 0 ] || { echo "fuzz_$$t failed (exit $$status)"; exit 1; }; \
	done
