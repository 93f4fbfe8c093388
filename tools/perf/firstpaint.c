/* Runs one program under X and reports when its window was first painted, its processor time while idle and its
 * peak memory, all seen from outside the program: an X client watching damage, /proc and wait4. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 64

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

/* Windows of a program that is still starting come and go; a request about one that just went away is not an
 * error worth stopping for. */
static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

struct watched {
  Window w;
  Damage damage;
  int mapped;
};

static struct watched windows[MAX_WINDOWS];
static int window_count;

static struct watched* find_window(Window w) {
  for (int i = 0; i < window_count; ++i)
    if (windows[i].w == w) return &windows[i];
  return NULL;
}

/* A window counts as painted once nine rows and nine columns across it show more than one colour: the root is
 * black (Xvfb -br) and a window without a background shows that black, so a window mapped but not yet drawn, or
 * only cleared to one colour, does not count. */
static int shows_a_picture(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < 2 || a.height < 2) return 0;
  Window root = DefaultRootWindow(d), child;
  int x, y;
  if (!XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child)) return 0;
  int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
  int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int x1 = x + a.width > sw ? sw : x + a.width, y1 = y + a.height > sh ? sh : y + a.height;
  if (x1 - x0 < 2 || y1 - y0 < 2) return 0;
  int seen = 0, varied = 0;
  unsigned long first = 0;
  for (int k = 1; k <= 9 && !varied; ++k) {
    XImage* col = XGetImage(d, root, x0 + (x1 - x0) * k / 10, y0, 1, y1 - y0, AllPlanes, ZPixmap);
    XImage* row = XGetImage(d, root, x0, y0 + (y1 - y0) * k / 10, x1 - x0, 1, AllPlanes, ZPixmap);
    if (col && row) {
      if (!seen) first = XGetPixel(col, 0, 0), seen = 1;
      for (int i = 0; i < y1 - y0 && !varied; ++i) varied = XGetPixel(col, 0, i) != first;
      for (int i = 0; i < x1 - x0 && !varied; ++i) varied = XGetPixel(row, i, 0) != first;
    }
    if (col) XDestroyImage(col);
    if (row) XDestroyImage(row);
  }
  return varied;
}

/* utime + stime of the process and all its threads, in clock ticks. */
static long cpu_ticks(pid_t pid) {
  char path[64], buf[4096];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char* p = strrchr(buf, ')'); /* the name may hold spaces */
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  /* After ") ": state(3) ... utime is field 14, stime 15. */
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return (long)(utime + stime);
}

/* The window as it was at its first paint, as a binary PPM, to show what was counted. */
static void save_window(Display* d, Window w, const char* file) {
  XWindowAttributes a;
  Window child;
  int x, y;
  if (!XGetWindowAttributes(d, w, &a) || !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
    return;
  XImage* im = XGetImage(d, DefaultRootWindow(d), x, y, a.width, a.height, AllPlanes, ZPixmap);
  FILE* f = im ? fopen(file, "wb") : NULL;
  if (f) {
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int r = 0; r < a.height; ++r)
      for (int c = 0; c < a.width; ++c) {
        unsigned long p = XGetPixel(im, c, r);
        unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
        fwrite(rgb, 1, 3, f);
      }
    fclose(f);
  }
  if (im) XDestroyImage(im);
}

/* Other windows on the screen would show through a window that has no background of its own and pass for its
 * first paint: wait for the last run's window to go, and refuse a screen that others use. */
static int screen_is_empty(Display* d) {
  for (int tries = 0; tries < 200; ++tries) {
    Window root_ret, parent, *children = NULL;
    unsigned int n = 0, mapped = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) {
      for (unsigned int k = 0; k < n; ++k) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[k], &a) && a.map_state != IsUnmapped) ++mapped;
      }
      if (children) XFree(children);
    }
    if (!mapped) return 1;
    usleep(10000);
  }
  return 0;
}

static void usage(void) {
  fprintf(stderr,
          "usage: firstpaint [--cpu N] [--timeout S] [--settle S] [--idle S] [--shot FILE.ppm] -- PROGRAM ARGS...\n"
          "Prints one JSON line: first_damage_ms, first_paint_ms (from just before exec), idle_ticks over --idle\n"
          "seconds starting --settle seconds after the first paint, ticks_per_second, maxrss_kb (wait4: the largest\n"
          "of the program and the children it waited for), and over the settle child_peak_kb (the largest peak of a\n"
          "process it started) and with_children_kb (the largest resident total of it and them at one moment).\n");
}

/* A figure in kB from /proc/PID/FILE ("status": "VmHWM", "VmRSS"), or -1. */
static long proc_kb(pid_t pid, const char* file, const char* key) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long kb = -1;
  size_t n = strlen(key);
  while (fgets(line, sizeof line, f))
    if (!strncmp(line, key, n) && line[n] == ':') {
      kb = atol(line + n + 1);
      break;
    }
  fclose(f);
  return kb;
}

/* Processes the program started (a helper it runs beside itself), as seen now: the largest peak of any one, and
 * the largest resident total of the program and all of them at one moment (an upper bound of what they hold
 * together, as pages of the libraries both map are counted in each). */
struct children {
  long peak_kb, together_kb;
};

static void look_at_children(pid_t pid, struct children* c) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return;
  long together = proc_kb(pid, "status", "VmRSS");
  if (together < 0) together = 0;
  struct dirent* t;
  while ((t = readdir(tasks))) {
    if (t->d_name[0] == '.') continue;
    char file[300];
    snprintf(file, sizeof file, "/proc/%d/task/%s/children", (int)pid, t->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    int child;
    while (fscanf(f, "%d", &child) == 1) {
      long hwm = proc_kb(child, "status", "VmHWM"), rss = proc_kb(child, "status", "VmRSS");
      if (hwm > c->peak_kb) c->peak_kb = hwm;
      if (rss > 0) together += rss;
    }
    fclose(f);
  }
  closedir(tasks);
  if (together > c->together_kb) c->together_kb = together;
}

int main(int argc, char** argv) {
  int cpu = -1;
  double timeout_s = 20, settle_s = 2, idle_s = 5;
  const char* shot = NULL;
  int i = 1;
  for (; i < argc; ++i) {
    if (!strcmp(argv[i], "--cpu") && i + 1 < argc)
      cpu = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--timeout") && i + 1 < argc)
      timeout_s = atof(argv[++i]);
    else if (!strcmp(argv[i], "--settle") && i + 1 < argc)
      settle_s = atof(argv[++i]);
    else if (!strcmp(argv[i], "--idle") && i + 1 < argc)
      idle_s = atof(argv[++i]);
    else if (!strcmp(argv[i], "--shot") && i + 1 < argc)
      shot = argv[++i];
    else if (!strcmp(argv[i], "--")) {
      ++i;
      break;
    } else {
      usage();
      return 2;
    }
  }
  if (i >= argc) {
    usage();
    return 2;
  }

  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "firstpaint: cannot open display\n");
    return 2;
  }
  int damage_event, damage_error;
  if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
    fprintf(stderr, "firstpaint: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(ignore_errors);
  if (!screen_is_empty(d)) {
    fprintf(stderr, "firstpaint: other windows are mapped on this display; use a display of its own\n");
    return 2;
  }
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  double t0 = now_ms();
  pid_t pid = fork();
  if (pid < 0) {
    perror("firstpaint: fork");
    return 2;
  }
  if (pid == 0) {
    if (cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(cpu, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    close(ConnectionNumber(d));
    execvp(argv[i], argv + i);
    fprintf(stderr, "firstpaint: cannot run %s: %s\n", argv[i], strerror(errno));
    _exit(127);
  }

  double first_damage = -1, first_paint = -1;
  Window painted = None;
  int exited = 0, status = 0;
  struct rusage ru;
  memset(&ru, 0, sizeof ru);
  while (first_paint < 0 && !exited) {
    double left = timeout_s * 1e3 - (now_ms() - t0);
    if (left <= 0) break;
    if (!XPending(d)) {
      struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, left < 20 ? (int)left + 1 : 20);
      if (wait4(pid, &status, WNOHANG, &ru) == pid) exited = 1;
      if (!XPending(d)) continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    double t = now_ms() - t0;
    if (e.type == CreateNotify && e.xcreatewindow.parent == root && window_count < MAX_WINDOWS) {
      struct watched* w = &windows[window_count++];
      w->w = e.xcreatewindow.window;
      w->mapped = 0;
      /* Non-empty reports, re-armed after each: one event per burst of drawing, not one per rectangle. */
      w->damage = XDamageCreate(d, w->w, XDamageReportNonEmpty);
      XSync(d, False);
    } else if (e.type == MapNotify) {
      struct watched* w = find_window(e.xmap.window);
      if (w) {
        w->mapped = 1;
        /* Drawing may have landed between the window's creation and our watch on it. */
        if (shows_a_picture(d, w->w)) first_paint = t, painted = w->w;
      }
    } else if (e.type == damage_event + XDamageNotify) {
      XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
      struct watched* w = find_window(de->drawable);
      if (!w) continue;
      if (first_damage < 0) first_damage = t;
      XDamageSubtract(d, de->damage, None, None);
      if (shows_a_picture(d, w->w)) first_paint = t, painted = w->w;
    }
  }

  if (shot && painted != None) save_window(d, painted, shot);
  long idle_ticks = -1;
  struct children kids = {-1, -1};
  if (first_paint >= 0 && !exited) {
    /* The settle is spent looking at the program's children every 10 ms, from its first paint. */
    double until = now_ms() + settle_s * 1e3;
    while (now_ms() < until) {
      look_at_children(pid, &kids);
      struct timespec s = {0, 10 * 1000 * 1000};
      nanosleep(&s, NULL);
    }
    long a = cpu_ticks(pid);
    struct timespec w = {(time_t)idle_s, (long)((idle_s - (time_t)idle_s) * 1e9)};
    nanosleep(&w, NULL);
    long b = cpu_ticks(pid);
    if (a >= 0 && b >= 0) idle_ticks = b - a;
  }

  if (!exited) {
    kill(pid, SIGTERM);
    for (int k = 0; k < 300 && !exited; ++k) {
      if (wait4(pid, &status, WNOHANG, &ru) == pid)
        exited = 1;
      else
        usleep(10000);
    }
    if (!exited) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &ru);
    }
  }
  XCloseDisplay(d);
  printf(
      "{\"first_damage_ms\": %.1f, \"first_paint_ms\": %.1f, \"idle_ticks\": %ld, \"idle_seconds\": %.2f, "
      "\"ticks_per_second\": %ld, \"maxrss_kb\": %ld, \"child_peak_kb\": %ld, \"with_children_kb\": %ld}\n",
      first_damage, first_paint, idle_ticks, idle_s, sysconf(_SC_CLK_TCK), ru.ru_maxrss, kids.peak_kb,
      kids.together_kb);
  return first_paint >= 0 ? 0 : 1;
}
