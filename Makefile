# Set-up, build, run and test on Debian 12. `make run` and `make test` do
# everything on a fresh machine, installing what is missing first.

BUILD_DIR  ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)

# Debian packages the build, the tests and the fuzzers need.
PACKAGES := g++ make cmake ninja-build pkg-config \
	qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev \
	fonts-ipafont-gothic fonts-ipafont-mincho \
	xvfb xauth xdotool \
	clang libclang-rt-14-dev libfuzzer-14-dev

.PHONY: all deps configure build run test clean

all: build

# Quick when everything is there: one dpkg-query per package, no apt call.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  sudo=""; [ "$$(id -u)" -ne 0 ] && sudo="sudo"; \
	  echo "Installing missing Debian packages:$$missing"; \
	  $$sudo apt-get update && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/ui/lumetta ]; then \
	  $(BUILD_DIR)/ui/lumetta; \
	else \
	  echo "Built the simulation core; the window program is not there yet."; \
	fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
