// Used by whole-game.sh and first-picture.sh: waits until a window whose name begins with NAME
// shows anything but black, then prints how many milliseconds have passed since START_NS
// (CLOCK_REALTIME, as `date +%s%N` gives it).
//   first-picture NAME START_NS [TIMEOUT_MS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long NowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The window is asked for while it is still being made: ignore the errors that brings.
static int IgnoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Window FindNamed(Display* d, Window w, const char* name, int depth) {
    char* title = NULL;
    if (XFetchName(d, w, &title) && title) {
        const int same = strncmp(title, name, strlen(name)) == 0;
        XFree(title);
        if (same) return w;
    }
    if (depth == 0) return 0;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = FindNamed(d, children[i], name, depth - 1);
    if (children) XFree(children);
    return found;
}

static int ShowsSomething(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return 0;
    XImage* image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image) return 0;
    int lit = 0;
    for (int y = 0; y < a.height && !lit; y += 2)
        for (int x = 0; x < a.width && !lit; x += 2) lit = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return lit;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: first-picture NAME START_NS [TIMEOUT_MS]\n");
        return 2;
    }
    const long long start = atoll(argv[2]);
    const long long timeout = argc > 3 ? atoll(argv[3]) : 10000;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    XSetErrorHandler(IgnoreErrors);
    // A window shows what was on the screen beneath it until it draws: clear what an earlier
    // run left there, so only the game's own picture counts.
    XSetWindowBackground(d, DefaultRootWindow(d), BlackPixel(d, DefaultScreen(d)));
    XClearWindow(d, DefaultRootWindow(d));
    XFlush(d);
    const struct timespec pause = {0, 2000000};
    for (;;) {
        const Window w = FindNamed(d, DefaultRootWindow(d), argv[1], 2);
        if (w && ShowsSomething(d, w)) break;
        if ((NowNs() - start) / 1000000 > timeout) return 1;
        nanosleep(&pause, NULL);
    }
    printf("%lld\n", (NowNs() - start) / 1000000);
    return 0;
}
