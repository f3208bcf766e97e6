#!/usr/bin/env bash
# Sets up the CUPS queue of the Stelmar printer on this machine (run as root
# from the build's bin/ folder, or give the folder):
#   install-queue.sh USER [QUEUE] [BIN-FOLDER]
# USER is the account the Stelmar program runs under: the backend becomes
# that user, so the program needs no trust in the print service's user.
set -euo pipefail
user=${1:?"usage: $0 USER [QUEUE] [BIN-FOLDER]"}
queue=${2:-Stelmar}
bin=${3:-$(cd "$(dirname "$0")/.." && pwd)}
getent passwd "$user" >/dev/null || { echo "no such user: $user" >&2; exit 1; }

backends=/usr/lib/cups/backend
filters=/usr/lib/cups/filter
install -d -m 0755 /opt/stelmar
install -m 0644 "$bin/libvornpt_x64.so" /opt/stelmar/libvornpt_x64.so
# Only root may run the backend: CUPS then starts it as root and it becomes
# USER before it loads the plug-in.
install -m 0700 "$bin/vornpt" "$backends/vornpt"
install -m 0755 "$bin/rastertovornrip" "$filters/rastertovornrip"
install -m 0644 "$bin/cups/stelmar.types" /usr/share/cups/mime/stelmar.types
install -m 0644 "$bin/cups/stelmar.ppd" /usr/share/ppd/stelmar.ppd 2>/dev/null ||
  { install -d /usr/share/ppd && install -m 0644 "$bin/cups/stelmar.ppd" /usr/share/ppd/stelmar.ppd; }
cat > /etc/cups/vornpt.conf <<CONF
User=$user
Library=/opt/stelmar/libvornpt_x64.so
WaitSeconds=30
CONF
chmod 0644 /etc/cups/vornpt.conf
# cupsd reads new MIME types at start.
if command -v systemctl >/dev/null && systemctl is-active --quiet cups; then systemctl restart cups; fi
lpadmin -p "$queue" -E -v vornpt:/ -P /usr/share/ppd/stelmar.ppd -o printer-error-policy=abort-job
echo "Queue $queue ready: lp -d $queue job.prt (the Stelmar program must be running as $user)"
