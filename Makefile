# The two set-up commands of the README. Both install what is missing, then build.
WERROR ?= OFF
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run example report install uninstall package clean

# make install: for you under ~/.local, no root needed; as root (sudo make install) for
# everyone under /usr/local. PREFIX=DIR picks another place.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)

all: build

deps:
	scripts/install-deps

configure: deps
	cmake --preset default -DODOVO_WERROR=$(WERROR)

build: configure
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	scripts/run

example: build
	scripts/run-example

report: build
	scripts/report

install: build
	scripts/install "$(PREFIX)"

# Removes what the last make install put, and the folders it made once they are empty.
uninstall:
	scripts/uninstall

# build/odovo_<version>_<arch>.deb
package: build
	cd build/default && cpack

clean:
	rm -rf build
