#!/bin/sh
# Started by the WebDriver in place of the program: runs the test binary and records its process id and
# exit code, which the driver itself does not report.
"$QUORVIA_BINARIO" "$@" &
echo $! > "$QUORVIA_PID"
wait $!
echo $? > "$QUORVIA_SALIDA"
