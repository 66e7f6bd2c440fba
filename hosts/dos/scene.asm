; A host that draws one fixed scene and waits for a key before it removes the driver: the flat
; board with its labels, a few pieces, a move, icons and a menu. tests/dos/scene.script makes the
; same calls through the session-script host, and the screens the two leave must be the same.
cpu 286
org 100h

section .text
%include "dos_io.inc"
%include "driver_start.inc"
%include "driver_calls.inc"

start:
  mov sp, stack_top
  call start_driver
  jc exit_failure

  driver 1
  mov si, flat_view
  mov di, buffer
  mov cx, flat_view_bytes
  rep movsb
  driver 22
  driver 20
  driver 5, 15, -7, 2
  driver 5, 85, 7, 2
  driver 5, 64, 6, 2
  driver 5, 33, -3, 2
  driver 24
  driver 3, 0, 0, 0
  driver 3, 1, 0, 2
  mov si, queen_move
  call place_string
  driver 25
  mov si, english
  call place_string
  driver 8
  driver 9
  driver 17, 2, 2                       ; menu 1 with its text list

  xor ah, ah                            ; the screens are looked at here
  int 16h
  driver 19
  driver 0
  mov ax, 4C00h
  int 21h

exit_failure:
  mov ax, 4C01h
  int 21h

section .data
flat_view: db 08h, 00h, 28h, 00h, 02h, 00h, 01h, 00h, 00h   ; flat, chess labels on
flat_view_bytes equ $ - flat_view
queen_move: db 64, 44, 0
english: db "LANGUAGE\ENGLISH.LAN", 0

section .bss
buffer: resb 32
stack_bottom: resb 1024
stack_top:
image_end:
