; REPEAT.COM COUNT PROGRAM: EXECs PROGRAM (a DOS name in the root) COUNT times, one run after the
; other, each with an empty command tail, so that a benchmark can run a program many times in one
; process. Ends with the first nonzero return code, 2 when EXEC fails, else 0.
cpu 286
org 100h

  mov sp, stack_top
  mov ah, 4Ah                           ; keep of our block only the PSP, the code and the stack
  mov bx, (stack_top - $$ + 100h + 15) / 16
  int 21h
  jc failed
  mov si, 81h
  call skip_spaces
  xor cx, cx
.digit:
  mov al, [si]
  sub al, '0'
  cmp al, 9
  ja .counted
  imul cx, cx, 10
  xor ah, ah
  add cx, ax
  inc si
  jmp .digit
.counted:
  call skip_spaces
  mov dx, si                            ; the program's name, ended by a space or the CR
.name:
  lodsb
  cmp al, ' '
  ja .name
  mov byte [si - 1], 0
  mov [parameters + 4], cs
  jcxz done
.run:
  push cx
  push dx
  mov ax, 4B00h
  mov bx, parameters
  int 21h
  pop dx
  pop cx
  jc failed
  mov ah, 4Dh
  int 21h
  test al, al
  jnz exit
  loop .run
done:
  mov al, 0
exit:
  mov ah, 4Ch
  int 21h
failed:
  mov al, 2
  jmp exit

skip_spaces:
  cmp byte [si], ' '
  jne .done
  inc si
  jmp skip_spaces
.done:
  ret

parameters:
  dw 0                                  ; the environment: a copy of ours
  dw empty_tail, 0                      ; the command tail's far address
  dd 0, 0                               ; the FCBs
empty_tail: db 0, 0Dh

align 2
  times 256 db 0
stack_top:
