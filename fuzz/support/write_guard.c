/* The write guard: the C library's file-changing calls, defined here so that every caller in the
 * process (our libraries, libzip, the C++ library) reaches them first. Outside a guard they pass
 * straight on; inside one they check the path first. In C, as the C library declares them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "write_guard.h"

/* Room for a folder or link target joined to the rest of a path, each of which may be long. */
#define BUF (4 * PATH_MAX)

/* One resolved path for the whole process. Guards do not nest: a second begin replaces the folder,
   and the first end lifts the guard. */
static char g_allowed[BUF]; /* empty: no guard */

/* Finds the next definition of the name after this one in the loader's search order. Calling the
   function by its plain name would come back to the wrapper and never end. */
static void* real(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    fprintf(stderr, "write guard: no %s in the C library\n", name);
    abort();
  }
  return f;
}

/* Writes the folder that a relative path starts from: the working folder for AT_FDCWD, otherwise
   the one open on the descriptor. */
static void folder_of(int dirfd, char* out) {
  if (dirfd == AT_FDCWD) {
    if (!getcwd(out, PATH_MAX)) strcpy(out, "/");
    return;
  }
  char link[64];
  /* On Linux, /proc/self/fd/7 is a link to whatever descriptor 7 has open. */
  snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
  ssize_t n = readlink(link, out, PATH_MAX - 1);
  /* readlink adds no terminator, so one byte was kept for it; a failure leaves "/" as the folder. */
  if (n <= 0) n = 0, out[n++] = '/';
  out[n] = 0;
}

/* The path as the kernel resolves it: links in every folder on the way, and in the last place
 * when the call follows it. */
static void resolve(int dirfd, const char* path, int follow_last, char* done) {
  static char rest[BUF], tmp[BUF];
  if (!path) path = "";
  if (path[0] == '/') {
    snprintf(rest, BUF, "%s", path);
  } else {
    folder_of(dirfd, tmp);
    snprintf(rest, BUF, "%s/%s", tmp, path);
  }
  /* done holds the part already resolved, free of links and without a final slash; empty means the
     root. For "/t/../other/y.txt" it goes "/t", "", "/other", "/other/y.txt". */
  done[0] = 0;
  int links = 0;
  char* p = rest;
  for (;;) {
    while (*p == '/') ++p;
    if (!*p) break;
    char* end = strchr(p, '/');
    size_t len = end ? (size_t)(end - p) : strlen(p);
    char part[PATH_MAX];
    if (len >= sizeof part) len = sizeof part - 1;
    memcpy(part, p, len);
    part[len] = 0;
    p += len;
    const char* after = p;
    while (*after == '/') ++after;
    /* Slashes at the end are skipped first, so in "/t/sub/" the name "sub" still counts as the
       last. */
    int last = *after == 0;
    if (strcmp(part, ".") == 0) continue;
    if (strcmp(part, "..") == 0) {
      /* Cutting the text gives the true parent because links in done are already replaced. At the
         root there is nothing to cut. */
      char* cut = strrchr(done, '/');
      if (cut) *cut = 0;
      continue;
    }
    char next[BUF];
    snprintf(next, BUF, "%s/%s", done, part);
    struct stat st;
    /* A name that does not exist yet fails lstat and is kept as written, which lets files about to
       be created be judged. The limit of 40 links ends a loop of links pointing at each other. */
    if ((!last || follow_last) && links < 40 && lstat(next, &st) == 0 && S_ISLNK(st.st_mode)) {
      char target[PATH_MAX];
      ssize_t n = readlink(next, target, sizeof target - 1);
      if (n > 0) {
        target[n] = 0;
        ++links;
        /* Joined in tmp first, because after points into rest. With "/t/to_other/new.txt" and a
           link to "/o", rest becomes "/o/new.txt" and the walk starts again. */
        snprintf(tmp, BUF, "%s/%s", target, after);
        snprintf(rest, BUF, "%s", tmp);
        p = rest;
        /* An absolute target starts from the root; a relative one continues from the folder
           holding the link, which is what done still names. */
        if (target[0] == '/') done[0] = 0;
        continue;
      }
    }
    snprintf(done, BUF, "%s", next);
  }
  if (!done[0]) strcpy(done, "/");
}

/* Returns if the change is allowed and aborts if not, so each wrapper must call it before the real
   function. */
static void check(const char* call, int dirfd, const char* path, int follow_last) {
  if (!g_allowed[0]) return;
  static char where[BUF];
  resolve(dirfd, path, follow_last, where);
  size_t n = strlen(g_allowed);
  /* The folder itself passes, and so does what lies below it. The slash test keeps out siblings:
     with "/w/t" allowed, "/w/t/a" passes and "/w/tx" does not. */
  if (strcmp(where, g_allowed) == 0 || (strncmp(where, g_allowed, n) == 0 && where[n] == '/')) return;
  fprintf(stderr, "write guard: %s(\"%s\") changes %s, outside %s\n", call, path ? path : "", where, g_allowed);
  abort();
}

/* O_RDONLY is zero on Linux, so a plain read sets none of these bits. O_CREAT counts even with
   read access, as it may make a file. */
static int writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }
/* With O_CREAT and O_EXCL together the kernel does not follow a link in the last place, but fails
   because the name exists. */
static int follows_last(int flags) { return !(flags & O_NOFOLLOW) && !((flags & O_CREAT) && (flags & O_EXCL)); }
/* "r+" counts as writing through its plus sign; "r" and "rb" do not. */
static int writes_mode(const char* mode) { return mode && strpbrk(mode, "wa+") != NULL; }

static void check_open(const char* call, int dirfd, const char* path, int flags) {
  /* O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; otherwise opening a
     folder to read it would match. */
  if ((flags & O_TMPFILE) == O_TMPFILE)
    check(call, dirfd, path, 1); /* a file made in that folder */
  else if (writes(flags))
    check(call, dirfd, path, follows_last(flags));
}

/* The third argument exists only when the flags may create a file, and reading it otherwise is
   undefined. Without it, mode stays 0. */
#define MODE_OF(flags, last)                                                   \
  mode_t mode = 0;                                                             \
  if (((flags) & O_CREAT) || ((flags) & O_TMPFILE) == O_TMPFILE) {             \
    va_list ap;                                                                \
    va_start(ap, last);                                                        \
    mode = (mode_t)va_arg(ap, int);                                            \
    va_end(ap);                                                                \
  }

/* Seen by every library of the process, whatever the build's default visibility. */
#pragma GCC visibility push(default)

void relva_fuzz_guard_begin(const char* folder) { resolve(AT_FDCWD, folder, 1, g_allowed); }
void relva_fuzz_guard_end(void) { g_allowed[0] = 0; }

/* The pointer from real has no type, so each wrapper casts it to the call's own signature. */
int open(const char* path, int flags, ...) {
  MODE_OF(flags, flags)
  check_open("open", AT_FDCWD, path, flags);
  return ((int (*)(const char*, int, ...))real("open"))(path, flags, mode);
}
/* The 64-bit names are separate symbols in the C library, so each needs a wrapper of its own. */
int open64(const char* path, int flags, ...) {
  MODE_OF(flags, flags)
  check_open("open64", AT_FDCWD, path, flags);
  return ((int (*)(const char*, int, ...))real("open64"))(path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
  MODE_OF(flags, flags)
  check_open("openat", dirfd, path, flags);
  return ((int (*)(int, const char*, int, ...))real("openat"))(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_OF(flags, flags)
  check_open("openat64", dirfd, path, flags);
  return ((int (*)(int, const char*, int, ...))real("openat64"))(dirfd, path, flags, mode);
}
/* Equal to an open that writes, creates and truncates, so a link in the last place is followed. */
int creat(const char* path, mode_t mode) {
  check("creat", AT_FDCWD, path, 1);
  return ((int (*)(const char*, mode_t))real("creat"))(path, mode);
}
int creat64(const char* path, mode_t mode) {
  check("creat64", AT_FDCWD, path, 1);
  return ((int (*)(const char*, mode_t))real("creat64"))(path, mode);
}
/* The C library opens the file internally, without coming through the open above, so the stream
   calls check for themselves. */
FILE* fopen(const char* path, const char* mode) {
  if (writes_mode(mode)) check("fopen", AT_FDCWD, path, 1);
  return ((FILE * (*)(const char*, const char*)) real("fopen"))(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
  if (writes_mode(mode)) check("fopen64", AT_FDCWD, path, 1);
  return ((FILE * (*)(const char*, const char*)) real("fopen64"))(path, mode);
}
FILE* freopen(const char* path, const char* mode, FILE* stream) {
  /* A null path only changes the mode of the stream already open and names no file to judge. */
  if (path && writes_mode(mode)) check("freopen", AT_FDCWD, path, 1);
  return ((FILE * (*)(const char*, const char*, FILE*)) real("freopen"))(path, mode, stream);
}
/* Both names are checked, since one folder loses an entry and the other gains it. Links are not
   followed: rename moves the link itself. */
int rename(const char* from, const char* to) {
  check("rename", AT_FDCWD, from, 0);
  check("rename", AT_FDCWD, to, 0);
  return ((int (*)(const char*, const char*))real("rename"))(from, to);
}
int renameat(int fromfd, const char* from, int tofd, const char* to) {
  check("renameat", fromfd, from, 0);
  check("renameat", tofd, to, 0);
  return ((int (*)(int, const char*, int, const char*))real("renameat"))(fromfd, from, tofd, to);
}
/* Checking both names also covers the flag that exchanges the two files. */
int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned flags) {
  check("renameat2", fromfd, from, 0);
  check("renameat2", tofd, to, 0);
  return ((int (*)(int, const char*, int, const char*, unsigned))real("renameat2"))(fromfd, from, tofd, to, flags);
}
int mkdir(const char* path, mode_t mode) {
  check("mkdir", AT_FDCWD, path, 0);
  return ((int (*)(const char*, mode_t))real("mkdir"))(path, mode);
}
int mkdirat(int dirfd, const char* path, mode_t mode) {
  check("mkdirat", dirfd, path, 0);
  return ((int (*)(int, const char*, mode_t))real("mkdirat"))(dirfd, path, mode);
}
int unlink(const char* path) {
  check("unlink", AT_FDCWD, path, 0);
  return ((int (*)(const char*))real("unlink"))(path);
}
/* Removes files or, with AT_REMOVEDIR, folders; the check is the same for both. */
int unlinkat(int dirfd, const char* path, int flags) {
  check("unlinkat", dirfd, path, 0);
  return ((int (*)(int, const char*, int))real("unlinkat"))(dirfd, path, flags);
}
int rmdir(const char* path) {
  check("rmdir", AT_FDCWD, path, 0);
  return ((int (*)(const char*))real("rmdir"))(path);
}
int remove(const char* path) {
  check("remove", AT_FDCWD, path, 0);
  return ((int (*)(const char*))real("remove"))(path);
}
/* Only the new name is checked, as the existing file keeps its name and contents. */
int link(const char* from, const char* to) {
  check("link", AT_FDCWD, to, 0);
  return ((int (*)(const char*, const char*))real("link"))(from, to);
}
/* The flags say how the existing name is followed, so they do not affect the check. */
int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  check("linkat", tofd, to, 0);
  return ((int (*)(int, const char*, int, const char*, int))real("linkat"))(fromfd, from, tofd, to, flags);
}
/* The target is only text stored in the link and may point outside; a later write through the link
   is judged by where it leads. */
int symlink(const char* target, const char* path) {
  check("symlink", AT_FDCWD, path, 0);
  return ((int (*)(const char*, const char*))real("symlink"))(target, path);
}
int symlinkat(const char* target, int dirfd, const char* path) {
  check("symlinkat", dirfd, path, 0);
  return ((int (*)(const char*, int, const char*))real("symlinkat"))(target, dirfd, path);
}
/* Truncation acts on the file behind a link, so the last name is followed. */
int truncate(const char* path, off_t length) {
  check("truncate", AT_FDCWD, path, 1);
  return ((int (*)(const char*, off_t))real("truncate"))(path, length);
}
int truncate64(const char* path, off64_t length) {
  check("truncate64", AT_FDCWD, path, 1);
  return ((int (*)(const char*, off64_t))real("truncate64"))(path, length);
}

#pragma GCC visibility pop
