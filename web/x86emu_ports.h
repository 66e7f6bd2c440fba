/* Direct port access for the x86 processor's library in the page's build. The simulated PC hands
   every IN and OUT to its own port callback, so the library's default callback, the only user of
   these, never runs; a port read here is an absent one. */
#ifndef SIXTYFOUR_WEB_X86EMU_PORTS_H
#define SIXTYFOUR_WEB_X86EMU_PORTS_H

static inline unsigned char inb(unsigned short port) { (void)port; return 0xff; }
static inline unsigned short inw(unsigned short port) { (void)port; return 0xffff; }
static inline unsigned int inl(unsigned short port) { (void)port; return 0xffffffffu; }
static inline void outb(unsigned char value, unsigned short port) { (void)value; (void)port; }
static inline void outw(unsigned short value, unsigned short port) { (void)value; (void)port; }
static inline void outl(unsigned int value, unsigned short port) { (void)value; (void)port; }

#endif
