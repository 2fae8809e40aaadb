/* What the test launcher and the fork server of a test program say to each other (C and C++).
 *
 * The server listens on an abstract Unix socket (SOCK_SEQPACKET) named "vx-test-fork-<key>", where
 * the key is a hash of the test program's file (path, inode, size, modification time) and of the
 * whole environment: a rebuilt program or another environment gets a server of its own.
 *
 * Request, one message: the header, then the arguments (the program's path first) and the
 * environment's entries, each ended by a NUL byte; with it, in SCM_RIGHTS, four descriptors: standard
 * input, output and error, and the working folder.
 * Answer, one message: the child's wait status (an int) once it has ended. The server kills the
 * child's process group when the launcher goes away first (ctest's time limit kills the launcher). */
#ifndef VX_FORK_SERVER_PROTOCOL_H
#define VX_FORK_SERVER_PROTOCOL_H

#include <stdint.h>

#define VX_FORK_MAGIC 0x76786673u /* "vxfs" */
#define VX_FORK_MAX_MESSAGE (192 * 1024)
#define VX_FORK_FDS 4
#define VX_FORK_SERVER_FLAG "--vx-fork-server"

struct vx_fork_request_header {
    uint32_t magic;
    uint32_t argument_count;
    uint32_t environment_count;
    uint32_t payload_bytes;
};

#endif
