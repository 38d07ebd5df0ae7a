# Sourced by a scenario's script with its arguments BUILD WORK: sets root, build and work, with the folder WORK made
# anew.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=$(realpath "$1")
rm -rf "$2"
mkdir -p "$2"
work=$(realpath "$2")
