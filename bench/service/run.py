#!/usr/bin/env python3
"""The game service under wrk, beside nginx serving a static file of the same size, in one run.

Usage: run.py PATH/TO/vexlar4-service [--duration SECONDS] [--idle N]

1. Starts the service (a Release build) on a free port of 127.0.0.1 with a fresh SQLite database, seeded with
   ten results of world table 69, and nginx (as this user, a temporary configuration) on another port with a
   file as large as the ReadWorldTable reply.
2. Opens N idle keep-alive connections to the service (each made one request, then waits), spread over
   several loopback addresses as real clients would be, and measures the service's memory before and after.
3. wrk with 64 connections for DURATION seconds: ReadWorldTable (POST), the static file from nginx, then
   SubmitWorldResult (writes). Prints requests per second and the 99th percentile latency of each, and the
   ratio of the service's reading rate to nginx's.
"""
import argparse
import os
import re
import resource
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(url, tries=200):
    for _ in range(tries):
        try:
            return urllib.request.urlopen(url, timeout=2).read()
        except OSError:
            time.sleep(0.05)
    sys.exit("nothing answers at " + url)


def post(url, body):
    request = urllib.request.Request(url, data=body.encode(), method="POST",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    return urllib.request.urlopen(request, timeout=10).read()


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def wrk(url, duration, script=None):
    command = ["wrk", "-t", "2", "-c", "64", "-d", f"{duration}s", "--latency"]
    if script:
        command += ["-s", script]
    out = subprocess.run(command + [url], capture_output=True, text=True, check=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    value, unit = re.search(r"\s99%\s+([\d.]+)(us|ms|s)\b", out).groups()
    p99_ms = float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    socket_errors = re.search(r"Socket errors: (.*)", out)
    return rate, p99_ms, (errors.group(1) if errors else "0"), (socket_errors.group(1) if socket_errors else "none")


class IdleConnections:
    """Keep-alive connections that made one request each and now wait, from 127.0.0.2, 127.0.0.3, ..."""

    def __init__(self, port, count, per_address=50):
        self.port = port
        self.sockets = []
        for i in range(count):
            s = socket.socket()
            s.bind((f"127.0.0.{2 + i // per_address}", 0))
            s.connect(("127.0.0.1", port))
            self.sockets.append(s)
        self.refresh()

    def refresh(self):
        """One request on each, so that none reaches the idle time-out during the runs."""
        request = b"GET /get_ip.php HTTP/1.1\r\nHost: bench\r\n\r\n"
        for s in self.sockets:
            s.sendall(request)
        alive = 0
        for s in self.sockets:
            s.settimeout(10)
            try:
                answer = b""
                while b"\r\n\r\n" not in answer:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    answer += chunk
                head, _, body = answer.partition(b"\r\n\r\n")
                length = int(re.search(rb"(?i)content-length:\s*(\d+)", head).group(1))
                while len(body) < length:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    body += chunk
                if head.startswith(b"HTTP/1.1 200") and len(body) == length:
                    alive += 1
            except (OSError, AttributeError):
                pass
        return alive

    def close(self):
        for s in self.sockets:
            s.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("service")
    parser.add_argument("--duration", type=int, default=10)
    parser.add_argument("--idle", type=int, default=2000)
    args = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    work = tempfile.mkdtemp(prefix="vexlar-bench-service-")
    processes = []
    try:
        service_port, nginx_port = free_port(), free_port()
        base = f"http://127.0.0.1:{service_port}"
        log = open(os.path.join(work, "service.log"), "w")
        service = subprocess.Popen([args.service, "--data", os.path.join(work, "data"),
                                    "--listen", f"127.0.0.1:{service_port}"], stderr=log)
        processes.append(service)
        wait_for(base + "/locator.txt")
        for i in range(10):
            post(base + "/world/table", f"gid=69&nick=Player{i}&city=Moscow&country=1-001&score={1000 + 37 * i}"
                                        "&R7=M&R8=5.7f&R9=%23&R10=%23*")
        table = post(base + "/world/table", "gid=69")

        root = os.path.join(work, "www")
        os.makedirs(root)
        with open(os.path.join(root, "table.txt"), "wb") as f:
            f.write(table)
        config = os.path.join(work, "nginx.conf")
        with open(config, "w") as f:
            f.write(("user root;\n" if os.geteuid() == 0 else "") +
                    f"worker_processes auto;\ndaemon off;\npid {work}/nginx.pid;\nerror_log {work}/nginx-error.log;\n"
                    "events { worker_connections 4096; }\n"
                    "http {\n"
                    f"  access_log {work}/nginx-access.log;\n"
                    f"  client_body_temp_path {work}/body; proxy_temp_path {work}/proxy;\n"
                    f"  fastcgi_temp_path {work}/fastcgi; uwsgi_temp_path {work}/uwsgi; scgi_temp_path {work}/scgi;\n"
                    f"  server {{ listen 127.0.0.1:{nginx_port}; root {root}; }}\n"
                    "}\n")
        nginx = subprocess.Popen(["nginx", "-c", config, "-p", work], stderr=subprocess.DEVNULL)
        processes.append(nginx)
        wait_for(f"http://127.0.0.1:{nginx_port}/table.txt")

        read_script = os.path.join(work, "read.lua")
        with open(read_script, "w") as f:
            f.write('wrk.method = "POST"\nwrk.body = "gid=69"\n'
                    'wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"\n')
        write_script = os.path.join(work, "write.lua")
        with open(write_script, "w") as f:
            f.write('wrk.method = "POST"\nwrk.headers["Content-Type"] = "application/x-www-form-urlencoded"\n'
                    'request = function()\n'
                    '  return wrk.format(nil, nil, nil, "gid=69&nick=Bench&city=Moscow&country=1-001&score=" ..\n'
                    '    math.random(1, 100000) .. "&R7=M&R8=5.7f&R9=%23&R10=%23*")\nend\n')

        rss_before = rss_kib(service.pid)
        idle = IdleConnections(service_port, args.idle)
        rss_idle = rss_kib(service.pid)
        read = wrk(base + "/world/table", args.duration, read_script)
        alive_after_reads = idle.refresh()
        static = wrk(f"http://127.0.0.1:{nginx_port}/table.txt", args.duration)
        alive_after_static = idle.refresh()
        writes = wrk(base + "/world/table", args.duration, write_script)
        idle.close()

        print(f"reply size: {len(table)} bytes; wrk -t 2 -c 64 -d {args.duration}s; "
              f"{args.idle} idle keep-alive connections held meanwhile")
        print(f"ReadWorldTable (service): {read[0]:.0f} req/s, p99 {read[1]:.2f} ms, non-2xx {read[2]}, "
              f"socket errors {read[3]}")
        print(f"static file (nginx):      {static[0]:.0f} req/s, p99 {static[1]:.2f} ms")
        print(f"ratio service / nginx:    {100 * read[0] / static[0]:.1f} %")
        print(f"SubmitWorldResult (writes): {writes[0]:.0f} req/s, p99 {writes[1]:.2f} ms, non-2xx {writes[2]}, "
              f"socket errors {writes[3]}")
        print(f"idle connections still open: {alive_after_reads} after the reads, {alive_after_static} after nginx")
        print(f"service memory: {rss_before} KiB before, {rss_idle} KiB with the idle connections: "
              f"{(rss_idle - rss_before) * 1024 / args.idle:.0f} bytes per idle connection")
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
