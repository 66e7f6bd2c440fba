; SPIN.COM: runs a known number of instructions and ends, so that the benchmark can take the
; processor's instructions per second of wall time from how long it ran.
cpu 286
org 100h

%assign OUTER 763                       ; passes of 65536 LOOPs: about 50 million instructions
%assign INSTRUCTIONS 1 + OUTER * (1 + 65536 + 2) + 5   ; every instruction below, once each

  mov dx, OUTER
.pass:
  xor cx, cx
.spin:
  loop .spin
  dec dx
  jnz .pass
  mov dx, count
  mov ah, 09h
  int 21h
  mov ax, 4C00h
  int 21h

%defstr INSTRUCTION_COUNT INSTRUCTIONS
count: db INSTRUCTION_COUNT, " instructions", 13, 10, "$"
