# Set-up, build, run and test on Debian 12. `make run` and `make test` do
# everything on a fresh machine, installing what is missing first.

BUILD_DIR  ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)

# Debian packages the build, the tests, the fuzzers and `make package` need.
PACKAGES := g++ make cmake ninja-build pkg-config \
	qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev \
	libgtest-dev libbenchmark-dev libeigen3-dev libboost-math-dev \
	desktop-file-utils locales time \
	fonts-ipafont-gothic fonts-ipafont-mincho \
	xvfb xauth xdotool \
	clang libclang-rt-14-dev libfuzzer-14-dev \
	dpkg-dev scdoc lintian appstream man-db bash-completion

.PHONY: all deps configure build run tools test test-locales clean test-sanitize fuzz package

all: build

# The locales the window's tests run under besides C.UTF-8: the program's own
# users' and one with a decimal comma (see .ci/run).
TEST_LOCALES := ja_JP.UTF-8 de_DE.UTF-8

# Quick when everything is there: one dpkg-query per package and one
# `locale -a`, no apt call. A missing test locale is enabled in
# /etc/locale.gen and generated.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	sudo=""; [ "$$(id -u)" -ne 0 ] && sudo="sudo"; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing Debian packages:$$missing"; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || exit 1; \
	fi; \
	absent=""; \
	for l in $(TEST_LOCALES); do \
	  locale -a | grep -qx "$$(echo $$l | sed 's/UTF-8$$/utf8/')" || absent="$$absent $$l"; \
	done; \
	if [ -n "$$absent" ]; then \
	  echo "Generating locales:$$absent"; \
	  for l in $$absent; do \
	    $$sudo sed -i "s/^# *\($$l UTF-8\)\$$/\1/" /etc/locale.gen; \
	    grep -qx "$$l UTF-8" /etc/locale.gen || echo "$$l UTF-8" | $$sudo tee -a /etc/locale.gen >/dev/null; \
	  done; \
	  $$sudo locale-gen; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the window program and the libraries it links: the tests, benchmarks
# and fuzz targets wait for `make test`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lumetta
	$(BUILD_DIR)/ui/lumetta

# The two command-line programs alone, lumetta-sweep and lumetta-fit, into
# $(BUILD_DIR)/cli/.
tools: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target lumetta-sweep lumetta-fit

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package $(BUILD_DIR)/lumetta_<version>_<arch>.deb (packaging/).
package: build
	cd $(BUILD_DIR) && cpack

# The window's and the chart's tests (ctest label "window") once more under
# each of TEST_LOCALES: they must pass whatever the machine's locale.
test-locales: build
	@for l in $(TEST_LOCALES); do \
	  echo "== window tests under LC_ALL=$$l"; \
	  (cd $(BUILD_DIR) && LC_ALL=$$l QT_QPA_PLATFORM=offscreen ctest -L window --output-on-failure -j $(JOBS)) || exit 1; \
	done

# The whole test suite, corpus replays included, with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer in a tree of its own; the first
# report fails the run. float-cast-overflow is not part of GCC's "undefined"
# and is added. float-divide-by-zero stays off: the core computes with IEEE
# infinities on purpose and reports those divisions as its own fault.
SANITIZE_DIR   ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer
SANITIZE_ENV   := QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLUMETTA_BUILD_BENCHMARKS=OFF \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer runs of FUZZ_SECONDS each, one target after another, with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer. New inputs and crashes go
# to fuzz-out/ (not kept); the seed corpora in fuzz/corpus/ are only read. A
# crash, or one input taking over FUZZ_TIMEOUT seconds (a window frozen that
# long counts as a hang), stops the run; replay the input it saved with
# $(FUZZ_DIR)/fuzz/fuzz_<target> <file>.
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 30
FUZZ_TARGETS ?= parse_number format_result sweep curve_text parameter_axis fit
FUZZ_FLAGS   := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DLUMETTA_BUILD_BENCHMARKS=OFF -DLUMETTA_LIBFUZZER=ON \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fsanitize-coverage-ignorelist=$(CURDIR)/fuzz/coverage-ignore.txt $(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz-out/$$t fuzz-out/crashes; \
	  dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/fuzz_$$t fuzz-out/$$t fuzz/corpus/$$t $$dict \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -print_final_stats=1 \
	    -artifact_prefix=fuzz-out/crashes/$$t- || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) fuzz-out
