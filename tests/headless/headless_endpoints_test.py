#!/usr/bin/env python3
"""Starts the program and the board stand-in as ./run.sh does without a
display, with the print queue's backend holding a job open, and sweeps every
endpoint their processes hold: TCP and UDP sockets, Unix sockets, shared
memory, FIFOs and files in the shared temporary folders, the window registry
and the device folder. None may listen on an address other than the
loopback; every Unix socket and file lies in a folder only its user can
enter (or is itself its user's alone, in a shared folder that keeps others
from replacing it); a TCP port on the loopback asks for the VNC password
before anything else. Run as root, a throw-away second user then tries each
of them (the job, the window messages, the board, the files, the display)
and must be refused.

    headless_endpoints_test.py SOURCE_FOLDER BIN_FOLDER
"""

import json
import os
import pwd
import secrets
import shutil
import signal
import socket
import stat
import struct
import subprocess
import sys
import tempfile
import time

START_BOUND = 120.0  # seconds the program may take to show its window (a sanitizer build on a loaded machine)
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def wait_for(what, check, bound, alive=None):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        got = check()
        if got:
            return got
        if alive is not None and not alive():
            raise SystemExit("FAIL: the start ended before " + what)
        time.sleep(0.05)
    raise SystemExit("FAIL: no " + what + " within %d s" % bound)


# --- the processes -----------------------------------------------------------

def children_of(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                parents[int(entry)] = int(fields[1])
            except OSError:
                pass
    tree, grew = {root}, True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grew = True
    return tree


def command_of(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().split(b"\0")[0].decode(errors="replace")
    except OSError:
        return "?"


def descriptors(pid):
    """(link target, path of the descriptor) of every open descriptor."""
    folder = "/proc/%d/fd" % pid
    found = []
    try:
        for fd in os.listdir(folder):
            try:
                found.append((os.readlink(folder + "/" + fd), folder + "/" + fd))
            except OSError:
                pass
    except OSError:
        pass
    return found


def mapped_files(pid):
    found = set()
    try:
        with open("/proc/%d/maps" % pid) as f:
            for line in f:
                parts = line.split(None, 5)
                if len(parts) == 6 and parts[5].startswith("/dev/shm/"):
                    found.add(parts[5].strip())
    except OSError:
        pass
    return found


# --- what a path lets in -------------------------------------------------------

def private_folder_on_chain(path, uid):
    """The folder above path that only uid enters, when the folders above it
    keep others from replacing it; None otherwise."""
    folder = os.path.dirname(path)
    # A socket bound under a passing name and moved to its own keeps the
    # first name in the kernel's list: its folder may be gone since.
    while not os.path.lexists(folder):
        folder = os.path.dirname(folder)
    private = None
    while True:
        st = os.lstat(folder)
        if private is None and st.st_uid == uid and stat.S_ISDIR(st.st_mode) and st.st_mode & 0o077 == 0:
            private = folder
        elif private is not None:
            replaceable = st.st_mode & 0o022 and not st.st_mode & stat.S_ISVTX
            if (st.st_uid not in (uid, 0)) or replaceable or stat.S_ISLNK(st.st_mode):
                return None
        if folder == "/":
            return private
        folder = os.path.dirname(folder)


def own_file_in_sticky_folder(path, uid):
    st, above = os.lstat(path), os.stat(os.path.dirname(path))
    return st.st_uid == uid and st.st_mode & 0o077 == 0 and (above.st_mode & stat.S_ISVTX or above.st_mode & 0o022 == 0)


# --- the sockets ---------------------------------------------------------------

def inet_sockets():
    """inode -> (protocol, address, port, state) of every TCP and UDP socket."""
    found = {}
    for proto in ("tcp", "tcp6", "udp", "udp6"):
        with open("/proc/net/" + proto) as f:
            next(f)
            for line in f:
                parts = line.split()
                address, port = parts[1].split(":")
                raw = bytes.fromhex(address)
                if len(raw) == 4:
                    ip = socket.inet_ntop(socket.AF_INET, raw[::-1])
                else:
                    words = b"".join(raw[i:i + 4][::-1] for i in range(0, 16, 4))
                    ip = socket.inet_ntop(socket.AF_INET6, words)
                found[parts[9]] = (proto, ip, int(port, 16), parts[3])
    return found


def unix_sockets():
    """inode -> path ("" when unbound, "@..." when abstract) of every Unix socket."""
    found = {}
    with open("/proc/net/unix") as f:
        next(f)
        for line in f:
            parts = line.split()
            found[parts[6]] = parts[7] if len(parts) > 7 else ""
    return found


def is_loopback(ip):
    if ip.startswith("::ffff:"):
        ip = ip[7:]
    return ip == "::1" or ip.startswith("127.")


def rfb_security(port, address="127.0.0.1"):
    """The security types the VNC server offers, and what a wrong password gets."""
    try:
        with socket.create_connection((address, port), timeout=10) as s:
            version = recv_exactly(s, 12)
            if not version.startswith(b"RFB 003."):
                return None, "not a VNC server (%r)" % version
            if int(version[8:11]) < 7:  # the server picks the one type
                s.sendall(b"RFB 003.003\n")
                offered = struct.unpack(">I", recv_exactly(s, 4))[0]
                return ([offered] if offered else []), None
            s.sendall(b"RFB 003.008\n")
            count = recv_exactly(s, 1)
            types = list(recv_exactly(s, count[0])) if count and count[0] else []
            if types != [2]:
                return types, None
            s.sendall(b"\x02")
            recv_exactly(s, 16)  # the challenge
            s.sendall(bytes(16))  # an answer no password gives
            result = struct.unpack(">I", recv_exactly(s, 4))[0]
            return types, "refused" if result != 0 else "accepted"
    except (OSError, struct.error) as e:
        return None, "no handshake (%s)" % e


def recv_exactly(s, n):
    data = b""
    while len(data) < n:
        more = s.recv(n - len(data))
        if not more:
            break
        data += more
    return data


def x_answer_without_cookie(path):
    """The X server's first answer byte to a client with no cookie (0: refused)."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.settimeout(10)
        s.connect(path)
        s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        return recv_exactly(s, 1)[:1]


# --- the second user's tries (run as that user) ----------------------------------

SECOND_USER_CODE = r'''
import json, socket, struct, sys
tries = json.loads(sys.argv[1])
let_in = []
for path in tries["sockets"]:
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(5)
            s.connect(path)
            let_in.append("connected to " + path)
    except OSError:
        pass
for path in tries["files"]:
    try:
        open(path, "rb").close()
        let_in.append("read " + path)
    except OSError:
        pass
for path in tries["displays"]:
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(5)
            s.connect(path)
            s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
            if s.recv(1) == b"\x01":
                let_in.append("opened the display " + path)
    except OSError:
        pass
print(json.dumps(let_in))
'''


class SecondUser:
    def __init__(self):
        self.name = "stelmar-sweep-%d" % os.getpid()
        subprocess.run(["useradd", "-M", "-N", "-r", "-s", "/usr/sbin/nologin", self.name],
                       check=True, stdout=subprocess.DEVNULL)
        self.user = pwd.getpwnam(self.name)

    def run(self, args, **kwargs):
        return subprocess.run(["setpriv", "--reuid=%d" % self.user.pw_uid, "--regid=%d" % self.user.pw_gid,
                               "--clear-groups", "--"] + args, **kwargs)

    def remove(self):
        subprocess.run(["userdel", self.name], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# --- the test ------------------------------------------------------------------

def main():
    source, bin_folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("Xvnc", "vncpasswd", "openbox", "xauth", "xprop"):
        if shutil.which(tool) is None:
            raise SystemExit("FAIL: %s is not installed (scripts/deps.sh installs it)" % tool)
    uid = os.geteuid()
    work = tempfile.mkdtemp(prefix="stelmar-sweep-")
    runtime = os.path.join(work, "run")
    os.mkdir(runtime, 0o700)
    config = os.path.join(work, "config")
    password_file = os.path.join(config, "stelmar", "vnc-passwd")
    os.makedirs(os.path.dirname(password_file), 0o700)
    with open(password_file, "wb") as f:
        os.fchmod(f.fileno(), 0o600)
        f.write(subprocess.run(["vncpasswd", "-f"], input=secrets.token_hex(4).encode() + b"\n",
                               stdout=subprocess.PIPE, check=True).stdout)
    with socket.socket() as s:  # a port free now, for the viewer
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY", "STELMAR_DEVICE_DIR",
                        "STELMAR_WINDOW_DIR", "STELMAR_HOME", "STELMAR_VNC_LISTEN", "TMPDIR", "LC_ALL",
                        "LANGUAGE")}
    # The system language of the program's own default: no question about
    # it holds the start before the main window.
    env["LANG"] = "zh_CN.UTF-8"
    env.update(HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config,
               XDG_DATA_HOME=os.path.join(work, "data"), STELMAR_VNC_PORT=str(port))
    windows = os.path.join(runtime, "stelmar", "windows")
    devices = os.path.join(runtime, "stelmar", "devices")

    log = open(os.path.join(work, "start.log"), "w+")
    start = subprocess.Popen([os.path.join(source, "scripts", "start-program.sh"), bin_folder], env=env,
                             stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                             start_new_session=True)
    backend = second = None
    started = set()
    try:
        alive = lambda: start.poll() is None
        wait_for("window of the program in " + windows, lambda: os.path.isdir(windows) and any(
            n.endswith(".sock") for n in os.listdir(windows)), START_BOUND, alive)

        wait_for("listener on the viewer's port %d" % port, lambda: any(
            proto.startswith("tcp") and p == port and state == "0A"
            for proto, _, p, state in inet_sockets().values()), 30, alive)

        # The print queue's backend with a job whose data has not come yet:
        # it holds the job's lock and shared memory meanwhile.
        queue_root = os.path.join(work, "cups")
        os.mkdir(queue_root, 0o700)
        with open(os.path.join(queue_root, "vornpt.conf"), "w") as f:
            f.write("User=%s\nLibrary=%s\nWindowDir=%s\nWaitSeconds=5\n"
                    % (pwd.getpwuid(uid).pw_name, os.path.join(bin_folder, "libvornpt_x64.so"), windows))
        job_read, job_write = os.pipe()
        backend = subprocess.Popen([os.path.join(bin_folder, "vornpt"), "1", "sweep", "sweep", "1", ""],
                                   env=dict(env, CUPS_SERVERROOT=queue_root), stdin=job_read,
                                   stdout=subprocess.DEVNULL, stderr=log)
        os.close(job_read)
        wait_for("shared memory of the backend", lambda: mapped_files(backend.pid), 30,
                 lambda: backend.poll() is None)

        pids = children_of(start.pid) | {backend.pid}
        started = pids
        commands = sorted({command_of(p).rsplit("/", 1)[-1] for p in pids})
        print("Processes swept: " + ", ".join(commands), flush=True)
        for needed in ("Stelmar_x64", "vornboard-sim", "Xvnc", "vornpt"):
            if needed not in commands:
                fail("%s did not run (log: %s)" % (needed, open(log.name).read()[-2000:]))

        inet, unix = inet_sockets(), unix_sockets()
        listening_tcp, unix_paths, files, displays = set(), set(), set(), set()
        for pid in pids:
            name = command_of(pid)
            for target, _ in descriptors(pid):
                if target.startswith("socket:["):
                    inode = target[8:-1]
                    if inode in inet:
                        proto, ip, p, state = inet[inode]
                        if proto.startswith("tcp") and state != "0A":
                            continue  # a connection, not a listener
                        if not is_loopback(ip):
                            fail("%s listens on %s %s:%d, not the loopback only" % (name, proto, ip, p))
                        if proto.startswith("udp"):
                            fail("%s has a UDP socket on %s:%d" % (name, ip, p))
                        else:
                            listening_tcp.add(p)
                    elif unix.get(inode, "").startswith("@"):
                        fail("%s has an abstract Unix socket %s, which no folder guards" % (name, unix[inode]))
                    elif unix.get(inode):
                        unix_paths.add(unix[inode])
                elif target.startswith("/") and not target.endswith(" (deleted)"):
                    try:
                        st = os.stat(target)
                    except OSError:
                        continue
                    shared = target.startswith(("/tmp/", "/dev/shm/", "/run/", "/var/tmp/", work))
                    if stat.S_ISFIFO(st.st_mode) or (stat.S_ISREG(st.st_mode) and shared):
                        files.add(target)
            files |= mapped_files(pid)
        for folder in (windows, devices):
            for entry in os.listdir(folder):
                path = os.path.join(folder, entry)
                (unix_paths if stat.S_ISSOCK(os.lstat(path).st_mode) else files).add(path)
        print("Listening: TCP %s" % sorted(listening_tcp), flush=True)
        print("Unix sockets: %s" % sorted(unix_paths), flush=True)
        print("Files: %s" % sorted(files), flush=True)

        if port not in listening_tcp:
            fail("nothing listens on the viewer's port %d" % port)
        for p in sorted(listening_tcp):
            types, answer = rfb_security(p)
            if types is None:
                fail("port %d: %s" % (p, answer))
            elif types != [2]:
                fail("port %d offers the security types %s, not the VNC password (2) alone" % (p, types))
            elif answer != "refused":
                fail("port %d let in a wrong password (%s)" % (p, answer))
        addresses = subprocess.run(["hostname", "-I"], stdout=subprocess.PIPE, text=True).stdout.split()
        for address in addresses:
            if not is_loopback(address):
                try:
                    socket.create_connection((address, port), timeout=5).close()
                    fail("the viewer's port %d answers on the network address %s" % (port, address))
                except OSError:
                    pass

        for path in sorted(unix_paths):
            if path.startswith("/tmp/.X11-unix/X"):
                # The X server's socket lies where every X client looks for
                # it; the display takes only clients with its cookie.
                displays.add(path)
                if x_answer_without_cookie(path) != b"\x00":
                    fail("the display %s lets in a client without its cookie" % path)
            elif private_folder_on_chain(path, uid) is None:
                fail("the Unix socket %s lies in no folder that only its user enters" % path)
        for path in sorted(files):
            if os.path.basename(path).startswith(".X") and path.endswith("-lock") and path.startswith("/tmp/"):
                if os.stat(path).st_mode & 0o022:
                    fail("the display's lock %s may be changed by others" % path)
            elif private_folder_on_chain(path, uid) is None and not own_file_in_sticky_folder(path, uid):
                fail("the file %s may be reached by other users" % path)

        if uid != 0:
            print("SKIPPED: the second user's tries need root (a throw-away user)", flush=True)
        else:
            second = SecondUser()
            tries = {"sockets": sorted(unix_paths - displays), "files": sorted(files), "displays": sorted(displays)}
            # The system's interpreter: one under root's home would be out of that user's reach.
            python = "/usr/bin/python3" if os.access("/usr/bin/python3", os.X_OK) else sys.executable
            got = second.run([python, "-c", SECOND_USER_CODE, json.dumps(tries)],
                             stdout=subprocess.PIPE, text=True, timeout=60)
            for let_in in json.loads(got.stdout or "[]"):
                fail("the user %s %s" % (second.name, let_in))
            if got.returncode != 0:
                fail("the second user's tries did not run")
            # A job that user sends through the queue, as the queue's
            # backend runs it for them, reaches no program.
            other_root = os.path.join(work, "cups-other")
            os.mkdir(other_root, 0o700)
            with open(os.path.join(other_root, "vornpt.conf"), "w") as f:
                f.write("User=%s\nLibrary=%s\nWindowDir=%s\nWaitSeconds=0\n"
                        % (second.name, os.path.join(bin_folder, "libvornpt_x64.so"), windows))
            job = subprocess.run([os.path.join(bin_folder, "vornpt"), "2", second.name, "other", "1", ""],
                                 env=dict(env, CUPS_SERVERROOT=other_root), input=b"\0" * 4096,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
            print("The second user's job: exit %d, %s" % (job.returncode, job.stderr.decode().strip()[-300:]),
                  flush=True)
            if job.returncode == 0:
                fail("the user %s printed a job through the program" % second.name)
            elif b"cannot load the plug-in" in job.stderr:
                print("SKIPPED: the user %s cannot load the plug-in from %s; their job was not tried"
                      % (second.name, bin_folder), flush=True)
    finally:
        if backend is not None:
            os.close(job_write)
            backend.terminate()
            try:
                backend.wait(20)
            except subprocess.TimeoutExpired:
                backend.kill()
                backend.wait()
        if start.poll() is None:
            start.terminate()  # the start script stops the program, the display and the stand-in
            try:
                start.wait(30)
            except subprocess.TimeoutExpired:
                fail("the start script did not end within 30 s of its stop")
        # What the start script started ends with it: the stop waits for it.
        running = lambda: [p for p in started if command_of(p) not in ("", "?")]
        end = time.monotonic() + 10
        while running() and time.monotonic() < end:
            time.sleep(0.05)
        if running():
            fail("processes left running after the start script's stop: %s" % [command_of(p) for p in running()])
        try:
            os.killpg(start.pid, signal.SIGKILL)
        except OSError:
            pass
        for p in running():
            try:
                os.kill(p, signal.SIGKILL)
            except OSError:
                pass
        start.wait()
        if second is not None:
            second.remove()
        log.seek(0)
        print("--- the start's output ---\n" + log.read(), flush=True)
        log.close()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d endpoint(s) let in more than the operator" % len(failures))
        return 1
    print("Every endpoint is the operator's alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
