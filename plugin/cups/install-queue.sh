#!/usr/bin/env bash
# Sets up the CUPS queue of the Stelmar printer on this machine (run as root
# from the build's bin/ folder, or give the folder):
#   install-queue.sh USER [QUEUE] [BIN-FOLDER]
# USER is the account the Stelmar program runs under: the backend becomes
# that user, so the program needs no trust in the print service's user.
#
# The print service's own folders are taken from the variables CUPS itself
# reads, so that a print service of its own (a test's, a second one) gets the
# queue as well: CUPS_SERVERROOT (configuration, /etc/cups), CUPS_SERVERBIN
# (backends and filters, /usr/lib/cups) and CUPS_SERVER (the service lpadmin talks to). The
# plug-in and the PPD go to STELMAR_INSTALL_DIR (/opt/stelmar). When the
# program runs with STELMAR_WINDOW_DIR set, the backend is told that folder.
set -euo pipefail
user=${1:?"usage: $0 USER [QUEUE] [BIN-FOLDER]"}
queue=${2:-Stelmar}
bin=${3:-$(cd "$(dirname "$0")/.." && pwd)}
getent passwd "$user" >/dev/null || { echo "no such user: $user" >&2; exit 1; }
for file in libvornpt_x64.so vornpt rastertovornrip cups/stelmar.types cups/stelmar.ppd; do
  [ -f "$bin/$file" ] || { echo "$bin/$file is missing: build the program first" >&2; exit 1; }
done
command -v lpadmin >/dev/null || { echo "lpadmin is missing: apt-get install cups" >&2; exit 1; }

serverroot=${CUPS_SERVERROOT:-/etc/cups}
serverbin=${CUPS_SERVERBIN:-/usr/lib/cups}
prefix=${STELMAR_INSTALL_DIR:-/opt/stelmar}
backends=$serverbin/backend
filters=$serverbin/filter
install -d -m 0755 "$prefix" "$backends" "$filters"
install -m 0644 "$bin/libvornpt_x64.so" "$prefix/libvornpt_x64.so"
# Only root may run the backend: CUPS then starts it as root and it becomes
# USER before it loads the plug-in.
install -m 0700 "$bin/vornpt" "$backends/vornpt"
install -m 0755 "$bin/rastertovornrip" "$filters/rastertovornrip"
# The print service reads the MIME types of its configuration folder too.
install -m 0644 "$bin/cups/stelmar.types" "$serverroot/stelmar.types"
install -m 0644 "$bin/cups/stelmar.ppd" "$prefix/stelmar.ppd"
{
  echo "User=$user"
  echo "Library=$prefix/libvornpt_x64.so"
  [ -n "${STELMAR_WINDOW_DIR:-}" ] && echo "WindowDir=$STELMAR_WINDOW_DIR"
  echo "WaitSeconds=30"
} > "$serverroot/vornpt.conf"
chmod 0644 "$serverroot/vornpt.conf"
# cupsd reads new MIME types at start.
if [ -z "${CUPS_SERVERROOT:-}" ] && command -v systemctl >/dev/null && systemctl is-active --quiet cups; then
  systemctl restart cups
fi
lpadmin -p "$queue" -E -v vornpt:/ -P "$prefix/stelmar.ppd" -o printer-error-policy=abort-job
echo "Queue $queue ready: lp -d $queue job.prt (the Stelmar program must be running as $user)"
